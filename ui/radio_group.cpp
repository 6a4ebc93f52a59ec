// The radio group's rules on every system. The item windows do not mark
// themselves: the group's index is the one state, and they only show it, so
// a click, a key and an assignment from code go through the same rules.
#include "ui/radio_group.h"

#include <algorithm>
#include <string>

#include "platform/exception.h"
#include "ui/application.h"

namespace ui {

void RadioGroup::setItems(const std::vector<std::string>& items) {
  items_ = items;
  itemIndex_ = -1;
  makeItems();
  arrange();
}

const std::string& RadioGroup::itemText(int index) const {
  if (index < 0 || index >= count())
    throw platform::Exception("List index out of bounds (" + std::to_string(index) + ")");
  return items_[index];
}

void RadioGroup::setColumns(int columns) {
  columns_ = columns < 1 ? 1 : columns;
  arrange();
}

void RadioGroup::setRowsShown(int rows) {
  rowsShown_ = rows < 0 ? 0 : rows;
  arrange();
}

void RadioGroup::setItemIndex(int index) {
  if (index < -1) index = -1;
  if (index >= count()) index = count() - 1;
  if (index == itemIndex_) return;
  const int previous = itemIndex_;
  itemIndex_ = index;
  showMark(previous, itemIndex_);
  if (scrolling_) showMarkedItem();
  if (itemIndex_ >= 0 && OnClick) OnClick(this);
}

void RadioGroup::userClicked(int index) {
  focusForClick();
  dispatch([this, index] { setItemIndex(index); });
}

// Up and Left go to the previous entry, Down and Right to the next, Home
// and End to the first and the last; each marks its entry as a click does.
bool RadioGroup::keyPressed(NavigationKey key) {
  if (key == NavigationKey::PageUp || key == NavigationKey::PageDown) return false;
  if (const std::optional<int> target = radioTarget(key, itemIndex_, count())) {
    dispatch([this, target] { setItemIndex(*target); });
    focusMarkedItem();
  }
  return true;
}

// Column-major: with n items in c columns each column holds ceil(n / c),
// the rows share the height of the item area evenly. Rows beyond those
// shown keep the height the shown ones have, and the items scroll rather
// than squeeze.
void RadioGroup::arrange() {
  ItemArea area = itemArea();
  if (items_.empty()) return;
  const int perColumn = (count() + columns_ - 1) / columns_;
  const bool scrolling = rowsShown_ > 0 && perColumn > rowsShown_;
  if (scrolling || scrolling_) area = scrollItems(scrolling ? perColumn * (area.height / rowsShown_) : 0);
  scrolling_ = scrolling;
  std::vector<int> needed(static_cast<std::size_t>(columns_), 0);
  for (int i = 0; i < count(); ++i) {
    int& column = needed[static_cast<std::size_t>(i / perColumn)];
    column = std::max(column, itemWidth(i));
  }
  const std::vector<int> widths = columnWidths(needed, area.width);
  int total = 0;
  for (int width : widths) total += width;
  overflow_ = std::max(0, total - area.width);
  std::vector<int> lefts(widths.size(), area.left);
  for (std::size_t c = 1; c < widths.size(); ++c) lefts[c] = lefts[c - 1] + widths[c - 1];
  const int rowHeight = area.height / perColumn;
  for (int i = 0; i < count(); ++i) {
    const auto column = static_cast<std::size_t>(i / perColumn);
    const int row = i % perColumn;
    placeItem(i, lefts[column], area.top + row * rowHeight, widths[column], rowHeight);
  }
  if (scrolling_) showMarkedItem();
}

std::vector<int> columnWidths(const std::vector<int>& needed, int width) {
  const int columns = static_cast<int>(needed.size());
  if (columns == 0) return {};
  const int share = width / columns;
  if (std::all_of(needed.begin(), needed.end(), [share](int need) { return need <= share; }))
    return std::vector<int>(needed.size(), share);
  int total = 0;
  for (int need : needed) total += need;
  if (total >= width) return needed;
  std::vector<int> widths = needed;
  const int spare = width - total;
  for (int c = 0; c < columns; ++c) widths[static_cast<std::size_t>(c)] += spare / columns;
  return widths;
}

}  // namespace ui
