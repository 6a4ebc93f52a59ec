// The system side of the window library's classes over Win32: what each
// keeps of its windows and GDI objects, and what the window procedures call.
// Nothing outside ui/win32 includes it.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/rich_edit.h"
#include "ui/win32/win32_support.h"

namespace ui {

struct Form::Native final : detail::WindowSink {
  Native(Form& owner, HWND formWindow) : form(owner), window(formWindow) {}
  ~Native();
  Form& form;
  HWND window;
  HBRUSH brush = nullptr;  // the face's colour, once set
};

struct EditBox::Native final : detail::WindowSink {
  explicit Native(EditBox& owner) : box(owner) {}
  ~Native();
  EditBox& box;
  HBRUSH brush = nullptr;  // the background the box is painted with
};

struct Button::Native final : detail::WindowSink {
  explicit Native(Button& owner) : button(owner) {}
  void notified(unsigned code) override;
  Button& button;
};

// The group is a container window holding a group-box frame with the
// caption and one BUTTON per item.
struct RadioGroup::Native final : detail::WindowSink {
  explicit Native(RadioGroup& owner) : group(owner) {}
  void childNotified(int id, unsigned code) override;
  void resized() override { group.arrange(); }
  void scrolled(unsigned request, int trackPosition) override;
  // The marked item (the first when none is) is the group's one Tab stop.
  void updateTabStop();
  // Moves the items to the offset, kept within the content.
  void scrollTo(int position);
  HWND itemParent() const { return items ? items : group.widget(); }
  RadioGroup& group;
  HWND frame = nullptr;
  std::vector<HWND> buttons;
  // Where the items scroll: the window over the item area that holds them,
  // how far they are scrolled, their height, the view's and a row's.
  HWND items = nullptr;
  int offset = 0, contentHeight = 0, viewHeight = 0, rowHeight = 1;
  // An item's button is taking the focus: a button the keys move to clicks
  // itself, which the group leaves to its own rules.
  bool itemFocusing = false;
};

struct RichEdit::Native final : detail::WindowSink {
  explicit Native(RichEdit& owner) : edit(owner) {}
  void resized() override;
  void paint();
  void scrolled(bool vertical, int request, int trackPosition);
  // A key went down (a virtual-key code); true when the pane acted on it.
  bool keyPressed(unsigned virtualKey, bool shift, bool control);
  // The context menu at a point of the screen.
  void contextMenu(int screenX, int screenY);
  HWND window() const { return edit.widget(); }
  RichEdit& edit;
  int firstLine = 0;
  int firstPixel = 0;
};

}  // namespace ui
