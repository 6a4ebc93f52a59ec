// The user's clicks and keys as the window messages the system would send.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/ui/user_input.h"

namespace testsupport {
namespace {

// In the group's window, or in the window of the scrolled items there.
HWND item(const ui::RadioGroup& group, int index) {
  if (HWND found = GetDlgItem(group.widget(), index + 1)) return found;
  for (HWND child = GetWindow(group.widget(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND found = GetDlgItem(child, index + 1)) return found;
  return nullptr;
}

unsigned virtualKey(Key key) {
  switch (key) {
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
    case Key::Delete: return VK_DELETE;
    case Key::Backspace: return VK_BACK;
    case Key::Return: return VK_RETURN;
    case Key::Enter: return VK_RETURN;
    case Key::Space: return VK_SPACE;
    case Key::Tab: return VK_TAB;
    case Key::A: return 'A';
    case Key::C: return 'C';
    case Key::V: return 'V';
    case Key::X: return 'X';
  }
  return 0;
}

// Where the keys of a control arrive: a radio group's keys go to its item
// that is the Tab stop, or has the focus.
HWND keyWindow(ui::Control& control) {
  HWND window = control.widget();
  HWND focus = GetFocus();
  if (focus && IsChild(window, focus)) return focus;
  if (auto* group = dynamic_cast<ui::RadioGroup*>(&control))
    return item(*group, group->itemIndex() < 0 ? 0 : group->itemIndex());
  return window;
}

// A message as the program's message loop hands it on: the dialog keys of
// the form first, then the window.
void deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {0, 0}};
  if (!IsDialogMessageA(GetAncestor(window, GA_ROOT), &m)) DispatchMessageA(&m);
}

// The state of Shift and Ctrl in the thread's key state, which the window
// procedures read.
void holdModifiers(bool shift, bool control) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  state[VK_CONTROL] = control ? 0x80 : 0;
  SetKeyboardState(state);
}

}  // namespace

const char* const kClipboardLineBreak = "\r\n";

void userClick(ui::Control& control) {
  char className[16] = {};
  GetClassNameA(control.widget(), className, sizeof className);
  if (lstrcmpiA(className, "Edit") == 0) {
    SendMessageA(control.widget(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(control.widget(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    return;
  }
  SendMessageA(control.widget(), BM_CLICK, 0, 0);
}

void userClickItem(ui::RadioGroup& group, int index) { SendMessageA(item(group, index), BM_CLICK, 0, 0); }

void userPress(ui::Control& control, Key key, bool shift, bool control_) {
  holdModifiers(shift, control_);
  // The keypad's Enter is Return with the extended-key bit; a release has
  // the previous-state and transition bits.
  const LPARAM data = key == Key::Enter ? 1 | (1 << 24) : 1;
  HWND window = keyWindow(control);
  deliver(window, WM_KEYDOWN, virtualKey(key), data);
  deliver(window, WM_KEYUP, virtualKey(key), data | (3u << 30));
  holdModifiers(false, false);
}

void userType(ui::Control& control, const std::string& text) {
  for (char c : text) deliver(keyWindow(control), WM_CHAR, static_cast<unsigned char>(c), 1);
}

void userPressMouse(ui::RichEdit& pane, int y, bool shift) {
  SendMessageA(pane.widget(), WM_LBUTTONDOWN, MK_LBUTTON | (shift ? MK_SHIFT : 0), MAKELPARAM(30, y));
}
void userMoveMouse(ui::RichEdit& pane, int y) {
  SendMessageA(pane.widget(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, y));
}
void userReleaseMouse(ui::RichEdit& pane, int y) {
  SendMessageA(pane.widget(), WM_LBUTTONUP, 0, MAKELPARAM(30, y));
}

void giveFocus(ui::Control& control) { SetFocus(control.widget()); }

bool hasFocus(const ui::Control& control) {
  HWND focus = GetFocus();
  return focus && (focus == control.widget() || IsChild(control.widget(), focus));
}

int markedItem(const ui::RadioGroup& group) {
  int marked = -1;
  for (int i = 0; i < group.count(); ++i) {
    if (SendMessageA(item(group, i), BM_GETCHECK, 0, 0) != BST_CHECKED) continue;
    EXPECT_EQ(marked, -1) << "two entries marked";
    marked = i;
  }
  return marked;
}

ItemBounds itemBounds(const ui::RadioGroup& group, int index) {
  RECT r;
  GetWindowRect(item(group, index), &r);
  MapWindowPoints(nullptr, group.widget(), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string clipboardText() {
  if (!OpenClipboard(nullptr)) return "(no clipboard)";
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void setClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  lstrcpyA(static_cast<char*>(GlobalLock(memory)), text.c_str());
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

}  // namespace testsupport
