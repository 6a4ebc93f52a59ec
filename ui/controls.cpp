// The simple controls' rules on every system: what a button records before
// its backend shows it, which keys press it, and what a click runs.
#include "ui/controls.h"

#include "ui/form.h"

namespace ui {

bool pressesFocusedButton(ButtonKey key) {
  switch (key) {
    case ButtonKey::Space:
    case ButtonKey::Return:
    case ButtonKey::KeypadEnter: return true;
    case ButtonKey::Other: break;
  }
  return false;
}

void EditBox::setColor(TColor color) {
  color_ = color;
  showColor();
}

void Button::setHint(std::string_view hint) {
  hint_ = hint;
  showHint();
}

void Button::setPicture(Picture picture) {
  picture_ = picture;
  showPicture();
}

void Button::setFlat(bool flat) {
  flat_ = flat;
  showFlat();
}

void Button::click() {
  if (OnClick) OnClick(this);
}

CloseButton::CloseButton(NativeWindow parent, Form& form) : Button(parent, "&Close"), form_(form) {
  setPicture(Picture::Close);
}

void CloseButton::click() {
  Button::click();
  form_.close();
}

}  // namespace ui
