// The simple controls of the window: label, panel, edit box, button, close
// button and check box. Each wraps one control of the window system and
// offers what the commands use; texts are 8-bit, shown as Latin-1 (Qt) or
// in the system's code page (Win32).
#pragma once

#include <string>
#include <string_view>

#include "ui/colors.h"
#include "ui/component.h"

namespace ui {

class Form;

class Label : public Control {
 public:
  Label(NativeWindow parent, std::string_view caption);
  std::string caption() const;
  void setCaption(std::string_view caption);
};

// A raised strip that holds other controls (the tool strip).
class Panel : public Control, public Container {
 public:
  explicit Panel(NativeWindow parent);
  NativeWindow clientWidget() const override { return widget(); }
};

// A one-line edit box in the tooltip colours until a command recolours it.
class EditBox : public Control {
 public:
  explicit EditBox(NativeWindow parent);
  ~EditBox() override;
  std::string text() const;
  void setText(std::string_view text);
  TColor color() const { return color_; }
  void setColor(TColor color);
  void selectAll();
  // Copies the selected text to the clipboard.
  void copyToClipboard();
  // Runs when the user clicks into the box.
  TNotifyEvent OnClick;

  struct Native;

 private:
  // The backend paints the box in color_.
  void showColor();

  TColor color_ = clInfoBk;
  detail::NativePart<Native> native_;
};

// The keys a focused button may be given, apart from any window library's
// key codes.
enum class ButtonKey { Space, Return, KeypadEnter, Other };

// Whether a key pressed on a focused button presses it. Space, Return and
// the keypad's Enter all do, each as Space does on its own: the button goes
// down with the key and clicks when the key is released. People who drive
// the window from the keyboard expect Return to press the button they are
// on; the window has no default button for Return to go to instead.
bool pressesFocusedButton(ButtonKey key);

// The stock pictures of the picture buttons.
enum class Picture { None, Save, Print, Close };

class Button : public Control {
 public:
  Button(NativeWindow parent, std::string_view caption);
  ~Button() override;
  std::string caption() const;
  // "&" marks the access key, "&&" stands for "&".
  void setCaption(std::string_view caption);
  const std::string& hint() const { return hint_; }
  // The tooltip.
  void setHint(std::string_view hint);
  Picture picture() const { return picture_; }
  void setPicture(Picture picture);
  // A flat button that shows only its picture, for a tool strip; like the
  // buttons of a tool bar it takes no keyboard focus.
  bool flat() const { return flat_; }
  void setFlat(bool flat);
  // Runs the click handler as a user's click would, but an error it raises
  // goes to the caller.
  virtual void click();
  TNotifyEvent OnClick;

  struct Native;

 private:
  // The backend shows what the three setters above recorded.
  void showHint();
  void showPicture();
  void showFlat();

  std::string hint_;
  Picture picture_ = Picture::None;
  bool flat_ = false;
  detail::NativePart<Native> native_;
};

// The standard close button: "&Close" with its picture; a click closes the
// form after the handler, if any, has run.
class CloseButton : public Button {
 public:
  CloseButton(NativeWindow parent, Form& form);
  void click() override;

 private:
  Form& form_;
};

class CheckBox : public Control {
 public:
  CheckBox(NativeWindow parent, std::string_view caption);
  bool checked() const;
  void setChecked(bool checked);
};

}  // namespace ui
