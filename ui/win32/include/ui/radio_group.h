// A titled group of radio buttons, one per item, laid out in columns (Win32
// backend, the interface of the Qt one). The
// commands select candidates by setting the index from code and rely on:
//   1. an index below -1 becomes -1 (nothing marked), one at or beyond the
//      item count becomes the last item;
//   2. an index equal to the current one changes nothing and runs no handler;
//   3. otherwise the old item is unmarked, the new one marked, and for an
//      item (not -1) OnClick runs before setItemIndex returns, exactly as
//      when the user clicks the item.
// From the keyboard the group is one Tab stop, its marked item: Up and
// Left choose the previous item, Down and Right the next, Home and End the
// first and the last, each as a click on that item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"

namespace ui {

class RadioGroup : public Control {
 public:
  RadioGroup(NativeWindow parent, std::string_view caption);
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

  // A click on an item, as its button reports it.
  void childNotified(int id, unsigned code) override;
  void resized() override { arrange(); }
  // A key went down on an item; true when the group acted on it.
  bool keyPressed(unsigned virtualKey);
  // An item's button is taking the focus: a button the keys move to clicks
  // itself, which the group leaves to its own rules.
  void itemFocusing(bool focusing) { itemFocusing_ = focusing; }

 private:
  void arrange();
  void userClicked(int index);
  // The marked item (the first when none is) is the group's one Tab stop.
  void updateTabStop();

  NativeWindow frame_ = nullptr;
  std::vector<NativeWindow> buttons_;

  std::vector<std::string> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
  bool itemFocusing_ = false;
};

}  // namespace ui
