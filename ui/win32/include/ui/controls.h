// The simple controls of the window: label, panel, edit box, button, close
// button and check box. Each wraps one Win32 control and offers what the
// commands use; texts are 8-bit and shown in the system's code page.
// Win32 backend: the same interface as the Qt one.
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

  // The brush the box's background is painted with.
  void* backgroundBrush() const { return brush_; }

 private:
  TColor color_ = clInfoBk;
  void* brush_ = nullptr;
};

// The stock pictures of the picture buttons.
enum class Picture { None, Save, Print, Close };

class Button : public Control {
 public:
  Button(NativeWindow parent, std::string_view caption);
  std::string caption() const;
  // "&" marks the access key, "&&" stands for "&".
  void setCaption(std::string_view caption);
  std::string hint() const { return hint_; }
  // The tooltip.
  void setHint(std::string_view hint);
  void setPicture(Picture picture);
  // A flat button that shows only its picture, for a tool strip.
  void setFlat(bool flat);
  // Runs the click handler as a user's click would, but an error it raises
  // goes to the caller.
  virtual void click();
  TNotifyEvent OnClick;

  void notified(unsigned code) override;
  Picture picture() const { return picture_; }
  bool flat() const { return flat_; }

 private:
  std::string hint_;
  Picture picture_ = Picture::None;
  bool flat_ = false;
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
