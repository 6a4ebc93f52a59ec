// The form's window: a top-level window of the container class with a fixed
// client area; its children are placed by position, as the layout is fixed.
#include "ui/form.h"

#include "ui/win32/native_parts.h"

namespace ui {
namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

}  // namespace

Form::Form()
    : native_(detail::makeNative<Native>(
          *this, CreateWindowExA(WS_EX_CONTROLPARENT, detail::containerClassName(), "", kFormStyle, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 400, 300, nullptr, nullptr, detail::moduleInstance(), nullptr))) {
  detail::attach(native_->window, native_.get());
  detail::markAsForm(native_->window);
}

Form::Native::~Native() {
  detail::attach(window, nullptr);
  DestroyWindow(window);
  if (brush) DeleteObject(brush);
}

NativeWindow Form::widget() const { return native_->window; }

void Form::Update() {
  RedrawWindow(widget(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Form::show() {
  ShowWindow(widget(), SW_SHOW);
  UpdateWindow(widget());
}
void Form::waitUntilShown(int limitMilliseconds) {
  // A window shown with ShowWindow and UpdateWindow can be painted at once:
  // there is no window manager to wait for.
  (void)limitMilliseconds;
  Update();
}
void Form::close() { SendMessageA(widget(), WM_CLOSE, 0, 0); }
bool Form::visible() const { return IsWindowVisible(widget()) != 0; }
void Form::enable() { EnableWindow(widget(), TRUE); }
void Form::disable() { EnableWindow(widget(), FALSE); }

std::string Form::caption() const { return detail::windowText(widget()); }
void Form::setCaption(std::string_view caption) { SetWindowTextA(widget(), std::string(caption).c_str()); }

void Form::setClientSize(int width, int height) {
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, kFormStyle, FALSE, WS_EX_CONTROLPARENT);
  SetWindowPos(widget(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::centreOnDesktop() {
  RECT work, frame;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(widget(), &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(widget(), nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setColor(TColor color) {
  HBRUSH old = native_->brush;
  native_->brush = CreateSolidBrush(detail::toColorRef(color));
  InvalidateRect(widget(), nullptr, TRUE);
  if (old) DeleteObject(old);
}

void Form::setFontPixelSize(int pixels) {
  detail::setToolFontPixelSize(pixels);
  SendMessageA(widget(), WM_SETFONT, reinterpret_cast<WPARAM>(detail::toolFont()), FALSE);
}

// The dialog keys walk the children in their z-order, skipping those
// without WS_TABSTOP: the second control goes right after the first.
void Form::chainTab(const Control& first, const Control& second) {
  SetWindowPos(second.widget(), first.widget(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void Form::postMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  PostMessageA(widget(), message, wParam, lParam);
}

}  // namespace ui
