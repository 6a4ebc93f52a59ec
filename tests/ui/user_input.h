// What a user does to the window library's controls, sent through the
// window system's own events so that the backend under test handles them
// as it handles a real click or key; and what the user sees of them.
#pragma once

#include <string>

#include "ui/component.h"
#include "ui/radio_group.h"
#include "ui/rich_edit.h"

namespace testsupport {

// The keys the tests press: the navigation keys, keys that would edit a
// text or press a button (Enter is the keypad's), and the letters of the
// copy, paste, cut and select-all shortcuts.
enum class Key {
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Delete, Backspace, Return, Enter, Space, Tab, A, C, V, X
};

// A left click on a button, a check box or an edit box.
void userClick(ui::Control& control);
void userClickItem(ui::RadioGroup& group, int index);
// A key pressed and released where the control has its focus, with Shift
// and Ctrl held or not; characters typed there.
void userPress(ui::Control& control, Key key, bool shift = false, bool control_ = false);
void userType(ui::Control& control, const std::string& text);
// The left button pressed, moved with it held down and released at a height
// in the pane; Shift held with the press or not.
void userPressMouse(ui::RichEdit& pane, int y, bool shift = false);
void userMoveMouse(ui::RichEdit& pane, int y);
void userReleaseMouse(ui::RichEdit& pane, int y);

bool hasFocus(const ui::Control& control);
void giveFocus(ui::Control& control);
// The item whose window shows the mark, -1 for none; a second marked item
// fails the test.
int markedItem(const ui::RadioGroup& group);
struct ItemBounds {
  int left, top, width, height;
};
// Relative to the group's window.
ItemBounds itemBounds(const ui::RadioGroup& group, int index);

// The clipboard's text as the tool's bytes; lines copied from the pane end
// in the system's line break.
std::string clipboardText();
void setClipboardText(const std::string& text);
extern const char* const kClipboardLineBreak;

}  // namespace testsupport
