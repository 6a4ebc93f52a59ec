// The radio buttons do not mark themselves: the group's index is the one
// state, and the buttons only show it, so a click and an assignment from
// code go through the same rules. The group is a container window holding
// a group-box frame with the caption and one BUTTON per item; the dialog
// keys look into it, and the items' own window procedure leaves the arrow
// keys to the group.
#include "ui/radio_group.h"

#include <optional>
#include <string>

#include "platform/exception.h"
#include "ui/application.h"
#include "ui/win32/win32_support.h"

#include <commctrl.h>

namespace ui {
namespace {

RadioGroup* groupOf(HWND item) {
  // The group's window carries its wrapper, as every control's does.
  return static_cast<RadioGroup*>(reinterpret_cast<Control*>(GetWindowLongPtrA(GetParent(item), GWLP_USERDATA)));
}

LRESULT CALLBACK itemProc(HWND item, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  RadioGroup* group = groupOf(item);
  switch (message) {
    case WM_GETDLGCODE:
      return DefSubclassProc(item, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (group && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        bool handled = false;
        dispatch([&] { handled = group->keyPressed(static_cast<unsigned>(wParam)); });
        if (handled) return 0;
      }
      break;
    case WM_SETFOCUS:
      if (group) {
        group->itemFocusing(true);
        const LRESULT result = DefSubclassProc(item, message, wParam, lParam);
        group->itemFocusing(false);
        return result;
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(item, message, wParam, lParam);
}

}  // namespace

RadioGroup::RadioGroup(NativeWindow parent, std::string_view caption)
    : Control(detail::createChild(detail::containerClassName(), "", WS_CLIPSIBLINGS, parent,
                                  WS_EX_CONTROLPARENT)) {
  frame_ = detail::createChild("BUTTON", std::string(caption), BS_GROUPBOX | WS_CLIPSIBLINGS, widget());
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::setItems(const std::vector<std::string>& items) {
  for (HWND button : buttons_) DestroyWindow(button);
  buttons_.clear();
  items_ = items;
  itemIndex_ = -1;
  for (int i = 0; i < count(); ++i) {
    HWND button = detail::createChild("BUTTON", items_[i], BS_RADIOBUTTON, widget());
    SetWindowLongPtrA(button, GWLP_ID, i + 1);
    SetWindowSubclass(button, itemProc, 1, 0);
    SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    buttons_.push_back(button);
  }
  updateTabStop();
  arrange();
}

void RadioGroup::updateTabStop() {
  const int stop = itemIndex_ < 0 ? 0 : itemIndex_;
  for (int i = 0; i < count(); ++i) {
    const LONG_PTR style = GetWindowLongPtrA(buttons_[i], GWL_STYLE);
    SetWindowLongPtrA(buttons_[i], GWL_STYLE, i == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

bool RadioGroup::keyPressed(unsigned virtualKey) {
  const std::optional<NavigationKey> key = detail::navigationKeyOf(virtualKey);
  if (!key || *key == NavigationKey::PageUp || *key == NavigationKey::PageDown) return false;
  if (const std::optional<int> target = radioTarget(*key, itemIndex_, count())) {
    setItemIndex(*target);
    if (itemIndex_ >= 0) SetFocus(buttons_[itemIndex_]);
  }
  return true;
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
  updateTabStop();
  if (itemIndex_ < 0) return;
  SendMessageA(buttons_[itemIndex_], BM_SETCHECK, BST_CHECKED, 0);
  if (OnClick) OnClick(this);
}

void RadioGroup::childNotified(int id, unsigned code) {
  if (code == BN_CLICKED && !itemFocusing_ && id >= 1 && id <= count()) userClicked(id - 1);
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
