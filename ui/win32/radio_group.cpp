// The radio group's windows: a container window holding a group-box frame
// with the caption and one BUTTON per item. The dialog keys look into it,
// and the items' own window procedure leaves the arrow keys to the group.
#include "ui/radio_group.h"

#include <optional>

#include "ui/application.h"
#include "ui/win32/native_parts.h"

#include <commctrl.h>

namespace ui {
namespace {

// Runs the windows of a radio group and scrolls its buttons when they need more room than the
// group has. Button i stands for item i throughout, so the button list must match the items before
// a mark or a place is set. Clicks reach childNotified through the container's window procedure,
// keys come through itemProc, and both hand over to the group's own rules. A scroll request
// changes the offset and calls arrange; scrollItems returns the item area moved up by that offset.
RadioGroup::Native* groupOf(HWND item) {
  return static_cast<RadioGroup::Native*>(detail::sinkOf(GetParent(item)));
}

LRESULT CALLBACK itemProc(HWND item, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  RadioGroup::Native* group = groupOf(item);
  switch (message) {
    case WM_GETDLGCODE:
      // Asking for the arrows keeps the dialog keys from using them up, so they arrive here as
      // WM_KEYDOWN.
      return DefSubclassProc(item, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // GetKeyState is negative while a key is down, so combinations with Ctrl or Alt go on to the
      // button.
      if (group && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        const std::optional<NavigationKey> key = detail::navigationKeyOf(static_cast<unsigned>(wParam));
        if (key && group->group.keyPressed(*key)) return 0;
      }
      break;
    case WM_SETFOCUS:
      if (group) {
        // The button may report BN_CLICKED while it takes the focus. childNotified drops clicks as
        // long as the flag is set, so it must be cleared again right after the default handling.
        group->itemFocusing = true;
        const LRESULT result = DefSubclassProc(item, message, wParam, lParam);
        group->itemFocusing = false;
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
                                  WS_EX_CONTROLPARENT)),
      native_(detail::makeNative<Native>(*this)) {
  detail::attach(widget(), native_.get());
  native_->frame = detail::createChild("BUTTON", std::string(caption), BS_GROUPBOX | WS_CLIPSIBLINGS, widget());
}

RadioGroup::~RadioGroup() {
  // The scrolled items' window goes with the group's; it must not reach
  // the sink on the way.
  if (native_ && native_->items) detail::attach(native_->items, nullptr);
}

void RadioGroup::makeItems() {
  for (HWND button : native_->buttons) DestroyWindow(button);
  native_->buttons.clear();
  for (int i = 0; i < count(); ++i) {
    HWND button = detail::createChild("BUTTON", items_[i], BS_RADIOBUTTON, native_->itemParent());
    // Ids start at 1: the third item gets 3, and childNotified turns it back into index 2.
    SetWindowLongPtrA(button, GWLP_ID, i + 1);
    SetWindowSubclass(button, itemProc, 1, 0);
    SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    native_->buttons.push_back(button);
  }
  native_->updateTabStop();
}

// With nothing marked, index -1 becomes 0 and the first button takes the stop. The other buttons
// lose theirs, so Tab enters the group at one place.
void RadioGroup::Native::updateTabStop() {
  const int stop = group.itemIndex() < 0 ? 0 : group.itemIndex();
  for (int i = 0; i < group.count(); ++i) {
    const LONG_PTR style = GetWindowLongPtrA(buttons[i], GWL_STYLE);
    SetWindowLongPtrA(buttons[i], GWL_STYLE, i == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

// An index of -1 stands for no item. updateTabStop reads the group's own index and not current, so
// that index must be set before the call.
void RadioGroup::showMark(int previous, int current) {
  if (previous >= 0) SendMessageA(native_->buttons[previous], BM_SETCHECK, BST_UNCHECKED, 0);
  native_->updateTabStop();
  if (current >= 0) SendMessageA(native_->buttons[current], BM_SETCHECK, BST_CHECKED, 0);
}

void RadioGroup::Native::childNotified(int id, unsigned code) {
  if (code == BN_CLICKED && !itemFocusing && id >= 1 && id <= group.count()) group.userClicked(id - 1);
}

// A click on an item has already moved the focus to it.
void RadioGroup::focusForClick() {}

void RadioGroup::focusMarkedItem() {
  if (itemIndex_ >= 0) SetFocus(native_->buttons[itemIndex_]);
}

// The frame fills the group; the items share what is below the caption.
RadioGroup::ItemArea RadioGroup::itemArea() const {
  RECT client;
  GetClientRect(widget(), &client);
  MoveWindow(native_->frame, 0, 0, client.right, client.bottom, TRUE);
  TEXTMETRICA metrics;
  HDC dc = GetDC(widget());
  HGDIOBJ old = SelectObject(dc, detail::toolFont());
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(widget(), dc);
  const int left = 4;
  const int top = metrics.tmHeight + 2;
  // With a font 13 high and a client area of 200 x 100, this gives left 4, top 15, width 192 and
  // height 81.
  return {left, top, client.right - 2 * left, client.bottom - top - 4};
}

// The frame and caption stay; only the buttons move into the window that
// scrolls, and back when they fit again.
RadioGroup::ItemArea RadioGroup::scrollItems(int contentHeight) {
  const ItemArea area = itemArea();
  Native& native = *native_;
  if (contentHeight <= 0) {
    if (native.items) {
      // DestroyWindow takes the children along, so the buttons must leave before the scrolling
      // window goes.
      for (HWND button : native.buttons) SetParent(button, widget());
      DestroyWindow(native.items);
      native.items = nullptr;
      native.offset = 0;
    }
    return area;
  }
  if (!native.items) {
    native.items = detail::createChild(detail::containerClassName(), "", WS_CLIPSIBLINGS | WS_VSCROLL, widget(),
                                       WS_EX_CONTROLPARENT);
    // Both possible parents of a button carry the same sink, so groupOf and the click path work
    // before and after the move.
    detail::attach(native.items, &native);
    SetWindowPos(native.items, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    for (HWND button : native.buttons) SetParent(button, native.items);
  }
  native.contentHeight = contentHeight;
  native.viewHeight = area.height;
  native.rowHeight = rowsShown_ > 0 ? area.height / rowsShown_ : 1;
  MoveWindow(native.items, area.left, area.top, area.width, area.height, TRUE);
  const int last = contentHeight > area.height ? contentHeight - area.height : 0;
  // Content of 300 in a view of 100 leaves a last offset of 200; an old offset of 250 is pulled
  // back to it.
  native.offset = native.offset < 0 ? 0 : native.offset > last ? last : native.offset;
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, contentHeight - 1,
                  static_cast<UINT>(area.height), native.offset, 0};
  SetScrollInfo(native.items, SB_VERT, &info, TRUE);
  // Read after the scroll bar is set, since the bar takes its width out of the client area.
  RECT client;
  GetClientRect(native.items, &client);
  return {0, -native.offset, client.right, contentHeight};
}

void RadioGroup::Native::scrollTo(int position) {
  const int last = contentHeight > viewHeight ? contentHeight - viewHeight : 0;
  position = position < 0 ? 0 : position > last ? last : position;
  if (position == offset) return;
  offset = position;
  group.arrange();
}

void RadioGroup::Native::scrolled(unsigned request, int trackPosition) {
  switch (request) {
    case SB_LINEUP: scrollTo(offset - rowHeight); break;
    case SB_LINEDOWN: scrollTo(offset + rowHeight); break;
    case SB_PAGEUP: scrollTo(offset - viewHeight); break;
    case SB_PAGEDOWN: scrollTo(offset + viewHeight); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scrollTo(trackPosition); break;
    case SB_TOP: scrollTo(0); break;
    case SB_BOTTOM: scrollTo(contentHeight); break;
    default: break;
  }
}

void RadioGroup::showMarkedItem() {
  Native& native = *native_;
  if (!native.items || itemIndex_ < 0) return;
  RECT r;
  GetWindowRect(native.buttons[itemIndex_], &r);
  // The rectangle is relative to the view afterwards, with the current offset already in it. At
  // offset 40, a top of -20 scrolls to 20; in a view of 100, a bottom of 130 scrolls to 70.
  MapWindowPoints(nullptr, native.items, reinterpret_cast<POINT*>(&r), 2);
  if (r.top < 0) native.scrollTo(native.offset + r.top);
  else if (r.bottom > native.viewHeight) native.scrollTo(native.offset + r.bottom - native.viewHeight);
}

// The mark, the gap the button leaves after it, and the text in the font.
int RadioGroup::itemWidth(int index) const {
  HDC dc = GetDC(widget());
  HGDIOBJ old = SelectObject(dc, detail::toolFont());
  SIZE size{};
  GetTextExtentPoint32A(dc, items_[index].data(), static_cast<int>(items_[index].size()), &size);
  SelectObject(dc, old);
  ReleaseDC(widget(), dc);
  return static_cast<int>(size.cx) + GetSystemMetrics(SM_CXMENUCHECK) + 8;
}

void RadioGroup::placeItem(int index, int left, int top, int width, int height) {
  MoveWindow(native_->buttons[index], left, top, width, height, TRUE);
}

}  // namespace ui
