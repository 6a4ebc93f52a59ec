// The simple controls of the window: label, panel, edit box, button, close
// button and check box. Each wraps one Qt widget and offers what the
// commands use; texts are 8-bit and shown as Latin-1.
#pragma once

#include <string>
#include <string_view>

#include "ui/colors.h"
#include "ui/component.h"

namespace ui {

class Form;

class Label : public Control {
 public:
  Label(QWidget* parent, std::string_view caption);
  std::string caption() const;
  void setCaption(std::string_view caption);
};

// A raised strip that holds other controls (the tool strip).
class Panel : public Control, public Container {
 public:
  explicit Panel(QWidget* parent);
  QWidget* clientWidget() const override { return widget(); }
};

// A one-line edit box in the tooltip colours until a command recolours it.
class EditBox : public Control {
 public:
  explicit EditBox(QWidget* parent);
  std::string text() const;
  void setText(std::string_view text);
  TColor color() const { return color_; }
  void setColor(TColor color);
  void selectAll();
  // Copies the selected text to the clipboard.
  void copyToClipboard();
  // Runs when the user clicks into the box.
  TNotifyEvent OnClick;

 private:
  TColor color_ = clInfoBk;
};

// The stock pictures of the picture buttons.
enum class Picture { None, Save, Print, Close };

class Button : public Control {
 public:
  Button(QWidget* parent, std::string_view caption);
  std::string caption() const;
  // "&" marks the access key, "&&" stands for "&".
  void setCaption(std::string_view caption);
  std::string hint() const;
  // The tooltip.
  void setHint(std::string_view hint);
  void setPicture(Picture picture);
  // A flat button that shows only its picture, for a tool strip; like the
  // buttons of a tool bar it takes no keyboard focus.
  void setFlat(bool flat);
  // Runs the click handler as a user's click would, but an error it raises
  // goes to the caller.
  virtual void click();
  TNotifyEvent OnClick;
};

// The standard close button: "&Close" with its picture; a click closes the
// form after the handler, if any, has run.
class CloseButton : public Button {
 public:
  CloseButton(QWidget* parent, Form& form);
  void click() override;

 private:
  Form& form_;
};

class CheckBox : public Control {
 public:
  CheckBox(QWidget* parent, std::string_view caption);
  bool checked() const;
  void setChecked(bool checked);
};

}  // namespace ui
