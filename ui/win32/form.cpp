// The form's window: a top-level window of the container class with a fixed
// client area; its children are placed by position, as the layout is fixed.
#include "ui/form.h"

#include "ui/application.h"
#include "ui/win32/win32_support.h"

namespace ui {
namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

}  // namespace

Form::Form() {
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, detail::containerClassName(), "", kFormStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, 400, 300, nullptr, nullptr, detail::moduleInstance(), nullptr);
  detail::attach(window_, this);
  detail::markAsForm(window_);
}

Form::~Form() {
  // The window and its children go first, so no message reaches a control
  // whose wrapper is already gone.
  detail::attach(window_, nullptr);
  DestroyWindow(window_);
  components_.clear();
  if (brush_) DeleteObject(static_cast<HBRUSH>(brush_));
}

void Form::Update() {
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Form::show() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}
void Form::waitUntilShown(int limitMilliseconds) {
  // A window shown with ShowWindow and UpdateWindow can be painted at once:
  // there is no window manager to wait for.
  (void)limitMilliseconds;
  Update();
}
void Form::close() { SendMessageA(window_, WM_CLOSE, 0, 0); }
bool Form::visible() const { return IsWindowVisible(window_) != 0; }
bool Form::enabled() const { return IsWindowEnabled(window_) != 0; }
void Form::enable() { EnableWindow(window_, TRUE); }
void Form::disable() { EnableWindow(window_, FALSE); }

std::string Form::caption() const { return detail::windowText(window_); }
void Form::setCaption(std::string_view caption) { SetWindowTextA(window_, std::string(caption).c_str()); }

void Form::setClientSize(int width, int height) {
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, kFormStyle, FALSE, WS_EX_CONTROLPARENT);
  SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::centreOnDesktop() {
  RECT work, frame;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setColor(TColor color) {
  HBRUSH old = static_cast<HBRUSH>(brush_);
  brush_ = CreateSolidBrush(detail::toColorRef(color));
  InvalidateRect(window_, nullptr, TRUE);
  if (old) DeleteObject(old);
}

void Form::setFontPixelSize(int pixels) {
  detail::setToolFontPixelSize(pixels);
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(detail::toolFont()), FALSE);
}

void Form::setTabOrder(std::initializer_list<const Control*> controls) {
  // The dialog keys walk the children in their z-order, skipping those
  // without WS_TABSTOP: each control goes right after the one before it.
  HWND previous = nullptr;
  for (const Control* control : controls) {
    HWND window = control->widget();
    if (previous)
      SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    previous = window;
  }
}

void Form::postMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  PostMessageA(window_, message, wParam, lParam);
}

void Form::setMessageHandler(unsigned message, std::function<void(TMessage&)> handler) {
  messageHandlers_[message] = std::move(handler);
}

bool Form::deliver(TMessage& message) {
  const auto found = messageHandlers_.find(message.Msg);
  if (found == messageHandlers_.end()) return false;
  dispatch([&] { found->second(message); });
  return true;
}

void Form::closed() {
  if (closeHandler_) closeHandler_();
}

}  // namespace ui
