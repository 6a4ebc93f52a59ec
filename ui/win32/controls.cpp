// Win32 controls behind the simple controls: STATIC labels, a container
// panel, EDIT boxes, owner-drawn push buttons with their pictures, tool
// tips and keys, BUTTON check boxes.
#include "ui/controls.h"

#include <windows.h>

#include <commctrl.h>

#include "ui/application.h"
#include "ui/win32/native_parts.h"

namespace ui {
namespace {

HWND hwnd(const Control& c) { return c.widget(); }

// An edit box reports a click into it to its wrapper.
LRESULT CALLBACK clickableEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR) {
  if (message == WM_LBUTTONUP) {
    auto* native = static_cast<EditBox::Native*>(detail::sinkOf(window));
    LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (native && native->box.OnClick) dispatch([&box = native->box] { box.OnClick(&box); });
    return result;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Return and the keypad's Enter arrive as VK_RETURN, the keypad's with
// the extended-key bit; with Ctrl held they are another key.
ButtonKey buttonKeyOf(WPARAM virtualKey, LPARAM keyData) {
  if (virtualKey == VK_SPACE) return ButtonKey::Space;
  if (GetKeyState(VK_CONTROL) < 0) return ButtonKey::Other;
  if (virtualKey == VK_RETURN) return (keyData & (1 << 24)) ? ButtonKey::KeypadEnter : ButtonKey::Return;
  return ButtonKey::Other;
}

// A key other than Space that the shared rule lets press a focused button.
bool pressesLikeSpace(WPARAM virtualKey, LPARAM keyData) {
  const ButtonKey key = buttonKeyOf(virtualKey, keyData);
  return key != ButtonKey::Space && pressesFocusedButton(key);
}

// A focused button takes the keys of the shared rule as the button's own
// procedure takes Space (down with the key, a click on its release); the
// dialog keys would otherwise turn Return into a command for a default
// button the window does not have.
LRESULT focusedButtonKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_GETDLGCODE: {
      const LRESULT code = DefSubclassProc(window, message, wParam, lParam);
      const auto* asked = reinterpret_cast<const MSG*>(lParam);
      if (asked && (asked->message == WM_KEYDOWN || asked->message == WM_KEYUP || asked->message == WM_CHAR) &&
          pressesLikeSpace(asked->wParam, asked->lParam))
        return code | DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (pressesLikeSpace(wParam, lParam)) return DefSubclassProc(window, message, VK_SPACE, lParam);
      break;
    case WM_CHAR:
      if (wParam == '\r') return 0;  // the key has pressed the button already
      break;
    default:
      break;
  }
  handled = false;
  return 0;
}

// A flat button, as a tool bar's, takes no keyboard focus: it is pressed
// and clicked by the mouse here, where the button's own procedure would
// move the focus to it first.
LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
  const auto* native = static_cast<const Button::Native*>(detail::sinkOf(window));
  if (native && !native->button.flat()) {
    bool handled = false;
    const LRESULT result = focusedButtonKeys(window, message, wParam, lParam, handled);
    if (handled) return result;
  }
  if (!native || !native->button.flat()) return DefSubclassProc(window, message, wParam, lParam);
  const auto inside = [window, lParam] {
    RECT r;
    GetClientRect(window, &r);
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&r, p) != 0;
  };
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(window);
      SendMessageA(window, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() != window) break;
      SendMessageA(window, BM_SETSTATE, inside() ? TRUE : FALSE, 0);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) {
        const bool clicked = inside();
        ReleaseCapture();  // WM_CAPTURECHANGED raises the button
        if (clicked)
          SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                       reinterpret_cast<LPARAM>(window));
      }
      return 0;
    case WM_CAPTURECHANGED:
      SendMessageA(window, BM_SETSTATE, FALSE, 0);
      return 0;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The tool tip window of the application, made on first use.
HWND toolTips(HWND owner) {
  static HWND tips = nullptr;
  if (!tips) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(owner, GA_ROOT),
                           nullptr, detail::moduleInstance(), nullptr);
  }
  return tips;
}

}  // namespace

Control::Control(NativeWindow widget) : widget_(widget) {}

// The window itself belongs to its parent and goes with it; the wrapper
// only lets go of it.
Control::~Control() {
  if (IsWindow(widget_)) detail::attach(widget_, nullptr);
}

void Control::setBounds(int left, int top, int width, int height) {
  MoveWindow(widget_, left, top, width, height, TRUE);
}

Control::Bounds Control::bounds() const {
  RECT r;
  GetWindowRect(widget_, &r);
  MapWindowPoints(nullptr, GetParent(widget_), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A control counts as visible when it is not explicitly hidden, so a form
// that is not on screen yet still reports which of its boxes are shown.
bool Control::visible() const { return (GetWindowLongA(widget_, GWL_STYLE) & WS_VISIBLE) != 0; }
void Control::setVisible(bool visible) { ShowWindow(widget_, visible ? SW_SHOWNA : SW_HIDE); }

Label::Label(NativeWindow parent, std::string_view caption)
    : Control(detail::createChild("STATIC", std::string(caption), SS_LEFT | SS_NOPREFIX, parent)) {}
std::string Label::caption() const { return detail::windowText(hwnd(*this)); }
void Label::setCaption(std::string_view caption) { SetWindowTextA(hwnd(*this), std::string(caption).c_str()); }

Panel::Panel(NativeWindow parent)
    : Control(detail::createChild(detail::containerClassName(), "", WS_CLIPSIBLINGS, parent,
                                  WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME)) {}

EditBox::EditBox(NativeWindow parent)
    : Control(detail::createChild("EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP, parent, WS_EX_CLIENTEDGE)),
      native_(detail::makeNative<Native>(*this)) {
  detail::attach(hwnd(*this), native_.get());
  SetWindowSubclass(hwnd(*this), clickableEditProc, 1, 0);
  setColor(clInfoBk);
}
EditBox::~EditBox() {
  if (IsWindow(hwnd(*this))) RemoveWindowSubclass(hwnd(*this), clickableEditProc, 1);
}
EditBox::Native::~Native() {
  if (brush) DeleteObject(brush);
}
std::string EditBox::text() const { return detail::windowText(hwnd(*this)); }
void EditBox::setText(std::string_view text) { SetWindowTextA(hwnd(*this), std::string(text).c_str()); }
void EditBox::showColor() {
  HBRUSH old = native_->brush;
  native_->brush = CreateSolidBrush(detail::toColorRef(color_));
  InvalidateRect(hwnd(*this), nullptr, TRUE);
  if (old) DeleteObject(old);
}
void EditBox::selectAll() { SendMessageA(hwnd(*this), EM_SETSEL, 0, -1); }
void EditBox::copyToClipboard() { SendMessageA(hwnd(*this), WM_COPY, 0, 0); }

Button::Button(NativeWindow parent, std::string_view caption)
    : Control(detail::createChild("BUTTON", std::string(caption), BS_OWNERDRAW | WS_TABSTOP, parent)),
      native_(detail::makeNative<Native>(*this)) {
  detail::attach(hwnd(*this), native_.get());
  SetWindowSubclass(hwnd(*this), buttonProc, 1, 0);
}
Button::~Button() = default;
std::string Button::caption() const { return detail::windowText(hwnd(*this)); }
void Button::setCaption(std::string_view caption) {
  SetWindowTextA(hwnd(*this), std::string(caption).c_str());
  InvalidateRect(hwnd(*this), nullptr, TRUE);
}
void Button::showHint() {
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(hwnd(*this));
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd(*this));
  tool.lpszText = hint_.data();
  HWND tips = toolTips(hwnd(*this));
  SendMessageA(tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  if (!hint_.empty()) SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
void Button::showPicture() {
  InvalidateRect(hwnd(*this), nullptr, TRUE);
}
void Button::showFlat() {
  const LONG_PTR style = GetWindowLongPtrA(hwnd(*this), GWL_STYLE);
  SetWindowLongPtrA(hwnd(*this), GWL_STYLE, flat_ ? style & ~WS_TABSTOP : style | WS_TABSTOP);
  InvalidateRect(hwnd(*this), nullptr, TRUE);
}
void Button::Native::notified(unsigned code) {
  if (code == BN_CLICKED) button.click();
}

CheckBox::CheckBox(NativeWindow parent, std::string_view caption)
    : Control(detail::createChild("BUTTON", std::string(caption), BS_AUTOCHECKBOX | WS_TABSTOP, parent)) {}
bool CheckBox::checked() const { return SendMessageA(hwnd(*this), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::setChecked(bool checked) {
  SendMessageA(hwnd(*this), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace ui
