// The radio buttons do not mark themselves: the group's index is the one
// state, and the buttons only show it, so a click and an assignment from
// code go through the same rules. The group is a container window holding
// a group-box frame with the caption and one BUTTON per item.
#include "ui/radio_group.h"

#include <string>

#include "platform/exception.h"
#include "ui/application.h"
#include "ui/win32/win32_support.h"

namespace ui {

RadioGroup::RadioGroup(NativeWindow parent, std::string_view caption)
    : Control(detail::createChild(detail::containerClassName(), "", WS_CLIPSIBLINGS, parent)) {
  frame_ = detail::createChild("BUTTON", std::string(caption), BS_GROUPBOX | WS_CLIPSIBLINGS, widget());
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::setItems(const std::vector<std::string>& items) {
  for (HWND button : buttons_) DestroyWindow(button);
  buttons_.clear();
  items_ = items;
  itemIndex_ = -1;
  for (int i = 0; i < count(); ++i) {
    HWND button = detail::createChild("BUTTON", items_[i], BS_RADIOBUTTON | WS_TABSTOP, widget());
    SetWindowLongPtrA(button, GWLP_ID, i + 1);
    SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    buttons_.push_back(button);
  }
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

void RadioGroup::setItemIndex(int index) {
  if (index < -1) index = -1;
  if (index >= count()) index = count() - 1;
  if (index == itemIndex_) return;
  if (itemIndex_ >= 0) SendMessageA(buttons_[itemIndex_], BM_SETCHECK, BST_UNCHECKED, 0);
  itemIndex_ = index;
  if (itemIndex_ < 0) return;
  SendMessageA(buttons_[itemIndex_], BM_SETCHECK, BST_CHECKED, 0);
  if (OnClick) OnClick(this);
}

void RadioGroup::childNotified(int id, unsigned code) {
  if (code == BN_CLICKED && id >= 1 && id <= count()) userClicked(id - 1);
}

void RadioGroup::userClicked(int index) { setItemIndex(index); }

// Column-major: with n items in c columns each column holds ceil(n / c),
// the rows share the height below the title evenly.
void RadioGroup::arrange() {
  RECT client;
  GetClientRect(widget(), &client);
  MoveWindow(frame_, 0, 0, client.right, client.bottom, TRUE);
  if (items_.empty()) return;
  TEXTMETRICA metrics;
  HDC dc = GetDC(widget());
  HGDIOBJ old = SelectObject(dc, detail::toolFont());
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(widget(), dc);
  const int perColumn = (count() + columns_ - 1) / columns_;
  const int left = 4;
  const int top = metrics.tmHeight + 2;
  const int width = (client.right - 2 * left) / columns_;
  const int rowHeight = (client.bottom - top - 4) / perColumn;
  for (int i = 0; i < count(); ++i) {
    const int column = i / perColumn;
    const int row = i % perColumn;
    MoveWindow(buttons_[i], left + column * width, top + row * rowHeight, width, rowHeight, TRUE);
  }
}

}  // namespace ui
