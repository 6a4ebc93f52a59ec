// A titled group of radio buttons, one per item, laid out in columns. The
// commands select candidates by setting the index from code and rely on:
//   1. an index below -1 becomes -1 (nothing marked), one at or beyond the
//      item count becomes the last item;
//   2. an index equal to the current one changes nothing and runs no handler;
//   3. otherwise the old item is unmarked, the new one marked, and for an
//      item (not -1) OnClick runs before setItemIndex returns, exactly as
//      when the user clicks the item.
// From the keyboard the group is one Tab stop: Up and Left choose the
// previous item, Down and Right the next, Home and End the first and the
// last, each as a click on that item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"

namespace ui {

class RadioGroup : public Control {
 public:
  RadioGroup(QWidget* parent, std::string_view caption);
  ~RadioGroup() override;

  void setItems(const std::vector<std::string>& items);
  int count() const { return static_cast<int>(items_.size()); }
  // The text of item i; an index outside the items raises an error.
  const std::string& itemText(int index) const;
  // Items fill the columns top to bottom, left column first.
  void setColumns(int columns);

  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);

  TNotifyEvent OnClick;

 private:
  class GroupWidget;
  friend class GroupWidget;
  void arrange();
  void userClicked(int index);
  // A click or a key chose the item: the index rules, with an error of the
  // handler reported as an event's error is.
  void userChose(int index);

  std::vector<std::string> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
};

}  // namespace ui
