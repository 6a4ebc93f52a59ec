// The window procedure the form and its containers share: a notification of
// a child goes to the child's wrapper, an owner-drawn button is painted from
// its wrapper, edit boxes and labels take their colours from theirs.
#include <windowsx.h>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/rich_edit.h"
#include "ui/win32/native_parts.h"
#include "ui/win32/win32_support.h"

namespace ui::detail {
namespace {

// Turns the system's window messages into calls on the objects behind the windows. A window's user
// data holds a pointer to its sink, put there by attach; the two window procedures read it and
// call the sink, and a null one is skipped. A window property tells forms from the other
// containers, which share one procedure with them. Notifications, clicks and keys go through
// dispatch on their way. createChild registers both window classes on first use and gives the new
// window the shared font.
constexpr char kContainerClass[] = "TiltyardContainer";
constexpr char kPaneClass[] = "TiltyardReportPane";

HFONT currentFont = nullptr;

// The sink of a window whose class is known from where it is asked.
template <class T>
T* nativeOf(HWND window) {
  // The cast is not checked: ask for the type that the window's class or property vouches for. A
  // null sink stays null.
  return static_cast<T*>(sinkOf(window));
}

// Forms carry this property so the procedure can tell them from panels.
constexpr char kFormProperty[] = "TiltyardForm";

void drawButton(const DRAWITEMSTRUCT& item) {
  auto* native = nativeOf<Button::Native>(item.hwndItem);
  if (!native) return;
  const Button* button = &native->button;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool disabled = item.itemState & ODS_DISABLED;
  if (button->flat()) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (pressed) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }
  const std::string caption = button->caption();
  const int shift = pressed ? 1 : 0;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  SelectObject(dc, toolFont());
  if (button->picture() != Picture::None && caption.empty()) {
    drawPicture(dc, button->picture(), (r.left + r.right - 16) / 2 + shift, (r.top + r.bottom - 16) / 2 + shift);
  } else if (button->picture() != Picture::None) {
    // Picture and caption side by side, centred together.
    RECT measure{0, 0, 0, 0};
    DrawTextA(dc, caption.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
    // Picture, gap and caption: a caption 40 wide makes 60, so in a button 100 wide the picture
    // starts at 20 and the text at 40.
    const int total = 16 + 4 + (measure.right - measure.left);
    const int left = (r.left + r.right - total) / 2 + shift;
    drawPicture(dc, button->picture(), left, (r.top + r.bottom - 16) / 2 + shift);
    RECT text{left + 20, r.top + shift, r.right, r.bottom + shift};
    DrawTextA(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  } else {
    RECT text{r.left + shift, r.top + shift, r.right + shift, r.bottom + shift};
    DrawTextA(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  if (item.itemState & ODS_FOCUS && !button->flat()) {
    RECT focus = r;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
  }
}

LRESULT CALLBACK containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The property is tested first, because the sink of a panel or radio group is of another type
  // and must not be cast to a form's.
  Form::Native* form = GetPropA(window, kFormProperty) ? nativeOf<Form::Native>(window) : nullptr;
  switch (message) {
    case WM_COMMAND:
      if (HWND child = reinterpret_cast<HWND>(lParam)) {
        // A child with a sink of its own gets the code. One without, such as a radio item, is
        // reported by id to the container that holds it; a form does not take such reports.
        if (WindowSink* control = sinkOf(child)) {
          const unsigned code = HIWORD(wParam);
          dispatch([control, code] { control->notified(code); });
        } else if (WindowSink* owner = form ? nullptr : sinkOf(window)) {
          const int id = LOWORD(wParam);
          const unsigned code = HIWORD(wParam);
          dispatch([owner, id, code] { owner->childNotified(id, code); });
        }
        return 0;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_BUTTON) {
        drawButton(*item);
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      HWND child = reinterpret_cast<HWND>(lParam);
      char className[16] = {};
      GetClassNameA(child, className, sizeof className);
      // Checked before the cast, since labels and buttons come through here too. Read-only and
      // disabled edit boxes send WM_CTLCOLORSTATIC, so both messages need the test.
      if (lstrcmpiA(className, "Edit") == 0) {
        if (auto* box = nativeOf<EditBox::Native>(child)) {
          SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
          SetBkColor(dc, toColorRef(box->box.color()));
          // The brush fills the box around the text and SetBkColor the ground behind the letters,
          // so both must have the same colour. The system does not free a brush returned here, and
          // it must outlive the call.
          return reinterpret_cast<LRESULT>(box->brush);
        }
      }
      // Labels, check boxes, radio buttons and group frames on the face.
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      Form::Native* owner = nullptr;
      // Climbs from this container to the nearest form, so a control inside nested panels gets the
      // form's face colour.
      for (HWND w = window; w && !owner; w = GetParent(w))
        if (GetPropA(w, kFormProperty)) owner = nativeOf<Form::Native>(w);
      return reinterpret_cast<LRESULT>(owner && owner->brush ? owner->brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SIZE:
      if (!form)
        if (WindowSink* control = sinkOf(window)) control->resized();
      break;
    case WM_VSCROLL:
      if (WindowSink* control = form ? nullptr : sinkOf(window)) {
        // The message carries just 16 bits of the thumb position; SIF_TRACKPOS reads the full 32.
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(window, SB_VERT, &info);
        control->scrolled(LOWORD(wParam), info.nTrackPos);
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (WindowSink* control = form ? nullptr : sinkOf(window)) {
        // A container without a scroll bar leaves the wheel to the default handling, which passes
        // it to the parent.
        if (GetWindowLongPtrA(window, GWL_STYLE) & WS_VSCROLL) {
          // One notch of 120 gives 3 lines, two notches back give -6. The division drops anything
          // under a full notch.
          const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
          for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
            control->scrolled(steps < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
          return 0;
        }
      }
      break;
    case WM_ERASEBKGND:
      if (form && form->brush) {
        RECT r;
        GetClientRect(window, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, form->brush);
        return TRUE;
      }
      break;
    case WM_CLOSE:
      if (form) {
        // Returning 0 keeps the default handling from destroying the window; here it is just
        // hidden.
        ShowWindow(window, SW_HIDE);
        form->form.closed();
        return 0;
      }
      break;
    default:
      // Private messages from WM_USER up to 0x7FFF are offered to the form; one it does not take
      // goes to the default handling.
      if (form && message >= WM_USER && message < 0x8000) {
        TMessage m{message, wParam, lParam, 0};
        if (form->form.deliver(m)) return m.Result;
      }
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK paneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* pane = nativeOf<RichEdit::Native>(window);
  switch (message) {
    case WM_PAINT:
      if (pane) {
        pane->paint();
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return TRUE;  // the paint fills the whole pane
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (pane) {
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(window, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info);
        pane->scrolled(message == WM_VSCROLL, LOWORD(wParam), info.nTrackPos);
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (pane) {
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
          pane->scrolled(true, steps < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        return 0;
      }
      break;
    case WM_SIZE:
      if (pane) pane->resized();
      break;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      if (pane) {
        // The capture keeps the moves coming when the mouse leaves the pane; the coordinates are
        // signed, so above the pane y is negative. WM_LBUTTONUP gives the capture back.
        SetCapture(window);
        const bool shift = (wParam & MK_SHIFT) != 0;
        dispatch([pane, lParam, shift] { pane->edit.mousePressed(GET_Y_LPARAM(lParam), shift); });
      }
      return 0;
    case WM_MOUSEMOVE:
      if (pane && GetCapture() == window && (wParam & MK_LBUTTON))
        dispatch([pane, lParam] { pane->edit.mouseDragged(GET_Y_LPARAM(lParam)); });
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_CONTEXTMENU:
      if (pane) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (lParam == -1) {  // from the keyboard: at the pane's corner
          at = POINT{0, 0};
          ClientToScreen(window, &at);
        }
        dispatch([pane, at] { pane->contextMenu(at.x, at.y); });
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);  // the caret line's focus mark
      break;
    case WM_GETDLGCODE:
      // Keeps the arrows for the pane; Tab is not asked for and still moves to the next control.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (pane) {
        bool handled = false;
        const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
        // handled is read right after, so dispatch has to run the call before it returns. If the
        // call does not finish, the key goes on to the default handling.
        dispatch([&] { handled = pane->keyPressed(static_cast<unsigned>(wParam), shift, control); });
        if (handled) return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void registerClasses() {
  static const bool registered = [] {
    WNDCLASSA container{};
    container.lpfnWndProc = containerProc;
    container.hInstance = moduleInstance();
    container.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    container.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    container.lpszClassName = kContainerClass;
    container.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    RegisterClassA(&container);
    WNDCLASSA pane{};
    pane.style = CS_HREDRAW | CS_VREDRAW;
    pane.lpfnWndProc = paneProc;
    pane.hInstance = moduleInstance();
    pane.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    pane.lpszClassName = kPaneClass;
    RegisterClassA(&pane);
    return true;
  }();
  (void)registered;
}

}  // namespace

HINSTANCE moduleInstance() { return GetModuleHandleA(nullptr); }

const char* containerClassName() {
  registerClasses();
  return kContainerClass;
}

const char* paneClassName() {
  registerClasses();
  return kPaneClass;
}

// Just the presence of the property counts; the value has to be non-null for GetPropA to report
// it.
void markAsForm(HWND window) { SetPropA(window, kFormProperty, reinterpret_cast<HANDLE>(1)); }

HWND createChild(const char* className, const std::string& text, DWORD style, HWND parent, DWORD exStyle) {
  registerClasses();
  HWND window = CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10,
                                10, parent, nullptr, moduleInstance(), nullptr);
  // Controls keep the font they are given here; a later setToolFontPixelSize does not reach them.
  if (window) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(toolFont()), FALSE);
  return window;
}

void attach(HWND window, WindowSink* sink) {
  // The window does not own the sink. Whoever frees a sink must first attach null or destroy the
  // window, or the next message would use a dead pointer.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(sink));
}

WindowSink* sinkOf(HWND window) { return reinterpret_cast<WindowSink*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

HFONT toolFont() {
  if (!currentFont) setToolFontPixelSize(11);
  return currentFont;
}

// Takes a positive size; the minus sign asks for the height of the letters without the leading. If
// CreateFontA fails, the font before stays in use.
void setToolFontPixelSize(int pixels) {
  // The classic dialog face the window's layout was measured with.
  HFONT font = CreateFontA(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  if (font) currentFont = font;  // the old font stays: controls may still use it
}

COLORREF toColorRef(TColor color) {
  // With the flag set, the low byte is the index of a system colour and is looked up on each call;
  // otherwise the low 24 bits are the colour itself.
  if (color & kSystemColorFlag) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0x00FFFFFF);
}

std::optional<NavigationKey> navigationKeyOf(unsigned virtualKey) {
  switch (virtualKey) {
    case VK_UP: return NavigationKey::Up;
    case VK_DOWN: return NavigationKey::Down;
    case VK_LEFT: return NavigationKey::Left;
    case VK_RIGHT: return NavigationKey::Right;
    case VK_HOME: return NavigationKey::Home;
    case VK_END: return NavigationKey::End;
    case VK_PRIOR: return NavigationKey::PageUp;
    case VK_NEXT: return NavigationKey::PageDown;
    default: return std::nullopt;
  }
}

std::string windowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int n = GetWindowTextA(window, text.data(), length + 1);
  // The length asked for above can be larger than the text, so the copied count decides; on
  // failure it is 0 and the result is empty.
  text.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
  return text;
}

}  // namespace ui::detail
