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
#include "ui/pane_lines.h"

namespace ui {

class RadioGroup : public Control {
 public:
  RadioGroup(NativeWindow parent, std::string_view caption);
  ~RadioGroup() override;

  void setItems(const std::vector<std::string>& items);
  int count() const { return static_cast<int>(items_.size()); }
  // The text of item i; an index outside the items raises an error.
  const std::string& itemText(int index) const;
  // Items fill the columns top to bottom, left column first. The columns
  // share the width evenly where every item fits; where one does not, each
  // column is as wide as its widest item needs, and what is left over is
  // shared, so the names show whole.
  void setColumns(int columns);
  // At most this many rows share the group's height (0: all of them do);
  // with more, the rows keep that height and the items scroll.
  void setRowsShown(int rows);

  // How much wider the group would have to be for every item to show whole
  // (0 when they do), as the last arrangement found.
  int overflow() const { return overflow_; }

  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);

  TNotifyEvent OnClick;

  // The window's side. A click on an item, and a key on the group (false
  // for a key it leaves alone): each goes through the index rules, with an
  // error of the handler reported as an event's error is.
  void userClicked(int index);
  bool keyPressed(NavigationKey key);
  // Places the items in the area the backend gives them.
  void arrange();

  struct Native;

 private:
  struct ItemArea {
    int left, top, width, height;
  };
  // What the backend does: makes one item window per item, shows the marks
  // moving from one item to another (-1: none), gives the area the items
  // share and places one item, takes the focus for a click and brings it
  // to the marked item after a key.
  void makeItems();
  void showMark(int previous, int current);
  ItemArea itemArea() const;
  // Items taller than the item area (contentHeight > 0) scroll in it: the
  // backend gives the area the items are then placed in, from the top of
  // their scrolled content. contentHeight 0: no scrolling, the item area.
  ItemArea scrollItems(int contentHeight);
  void placeItem(int index, int left, int top, int width, int height);
  // The width an item needs to show its mark and its whole text.
  int itemWidth(int index) const;
  // The marked item is scrolled into view, where the items scroll.
  void showMarkedItem();
  void focusForClick();
  void focusMarkedItem();

  std::vector<std::string> items_;
  int columns_ = 1;
  int rowsShown_ = 0;
  bool scrolling_ = false;
  int itemIndex_ = -1;
  int overflow_ = 0;
  detail::NativePart<Native> native_;
};

// The widths of columns that share a width, each needing at least its
// entry of needed: even shares where every column fits its share; else each
// column's need and an even share of what is left; where the needs are
// wider than the whole, the needs themselves (the last columns then reach
// past the width).
std::vector<int> columnWidths(const std::vector<int>& needed, int width);

}  // namespace ui
