// What the Win32 controls share inside the window library: the window class
// of forms and containers, the tool's font, colours as COLORREF, and the
// pictures. Nothing outside ui/win32 includes it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/pane_lines.h"

namespace ui::detail {

// The window class of forms, panels, radio groups and the report pane's
// host: it routes control notifications, colours and owner-drawn buttons
// to the wrappers, and a form's own messages to its Form.
const char* containerClassName();
const char* paneClassName();
HINSTANCE moduleInstance();

// What the window procedures tell a control's system side: the window's
// own notification (WM_COMMAND), one from a window inside it that has no
// sink of its own (an item of a group), and a new size.
class WindowSink {
 public:
  virtual void notified(unsigned /*code*/) {}
  virtual void childNotified(int /*id*/, unsigned /*code*/) {}
  virtual void resized() {}
  // A container with a vertical scroll bar: a scroll request (SB_...) and
  // the thumb's position for the tracking ones.
  virtual void scrolled(unsigned /*request*/, int /*trackPosition*/) {}

 protected:
  ~WindowSink() = default;
};

// Creates a child window; every control gets the tool's font.
HWND createChild(const char* className, const std::string& text, DWORD style, HWND parent,
                 DWORD exStyle = 0);
// A window carries its sink in GWLP_USERDATA; null lets it go.
void attach(HWND window, WindowSink* sink);
WindowSink* sinkOf(HWND window);
// Marks a top-level container window as a form.
void markAsForm(HWND window);

// The tool's font at the pixel size the form chose; every control gets it.
HFONT toolFont();
void setToolFontPixelSize(int pixels);

// A TColor as the system paints it; system colours follow the desktop.
COLORREF toColorRef(TColor color);

std::string windowText(HWND window);

// The navigation key of a virtual-key code, if it is one.
std::optional<NavigationKey> navigationKeyOf(unsigned virtualKey);

// Draws a 16 x 16 picture with its top left corner at (left, top).
void drawPicture(HDC dc, Picture picture, int left, int top);

}  // namespace ui::detail
