// Qt widgets behind the simple controls.
#include "ui/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/pictures.h"
#include "ui/qt_bridge.h"

namespace ui {
namespace {

class ClickableLineEdit : public QLineEdit {
 public:
  ClickableLineEdit(QWidget* parent, EditBox& box) : QLineEdit(parent), box_(box) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && box_.OnClick)
      dispatch([this] { box_.OnClick(&box_); });
  }

 private:
  EditBox& box_;
};

QLabel* labelOf(const Control& c) { return static_cast<QLabel*>(c.widget()); }
QLineEdit* lineEditOf(const Control& c) { return static_cast<QLineEdit*>(c.widget()); }
QPushButton* buttonOf(const Control& c) { return static_cast<QPushButton*>(c.widget()); }
QCheckBox* checkBoxOf(const Control& c) { return static_cast<QCheckBox*>(c.widget()); }

QFrame* makePanel(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  return frame;
}

}  // namespace

Label::Label(QWidget* parent, std::string_view caption) : Control(new QLabel(parent)) {
  setCaption(caption);
}
std::string Label::caption() const { return detail::fromDisplay(labelOf(*this)->text()); }
void Label::setCaption(std::string_view caption) { labelOf(*this)->setText(detail::toDisplay(caption)); }

Panel::Panel(QWidget* parent) : Control(makePanel(parent)) {}

EditBox::EditBox(QWidget* parent) : Control(new ClickableLineEdit(parent, *this)) {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Text, detail::toQColor(clInfoText));
  widget()->setPalette(palette);
  setColor(clInfoBk);
}
std::string EditBox::text() const { return detail::fromDisplay(lineEditOf(*this)->text()); }
void EditBox::setText(std::string_view text) { lineEditOf(*this)->setText(detail::toDisplay(text)); }
void EditBox::setColor(TColor color) {
  color_ = color;
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Base, detail::toQColor(color));
  widget()->setPalette(palette);
}
void EditBox::selectAll() { lineEditOf(*this)->selectAll(); }
void EditBox::copyToClipboard() { lineEditOf(*this)->copy(); }

Button::Button(QWidget* parent, std::string_view caption) : Control(new QPushButton(parent)) {
  setCaption(caption);
  buttonOf(*this)->setAutoDefault(false);
  QObject::connect(buttonOf(*this), &QPushButton::clicked, [this] { dispatch([this] { click(); }); });
}
std::string Button::caption() const { return detail::fromDisplay(buttonOf(*this)->text()); }
void Button::setCaption(std::string_view caption) { buttonOf(*this)->setText(detail::toDisplay(caption)); }
std::string Button::hint() const { return detail::fromDisplay(buttonOf(*this)->toolTip()); }
void Button::setHint(std::string_view hint) { buttonOf(*this)->setToolTip(detail::toDisplay(hint)); }
void Button::setPicture(Picture picture) {
  buttonOf(*this)->setIcon(detail::pictureIcon(picture));
  buttonOf(*this)->setIconSize(QSize(16, 16));
}
void Button::setFlat(bool flat) {
  buttonOf(*this)->setFlat(flat);
  buttonOf(*this)->setFocusPolicy(flat ? Qt::NoFocus : Qt::StrongFocus);
}
void Button::click() {
  if (OnClick) OnClick(this);
}

CloseButton::CloseButton(QWidget* parent, Form& form) : Button(parent, "&Close"), form_(form) {
  setPicture(Picture::Close);
}
void CloseButton::click() {
  Button::click();
  form_.close();
}

CheckBox::CheckBox(QWidget* parent, std::string_view caption) : Control(new QCheckBox(parent)) {
  checkBoxOf(*this)->setText(detail::toDisplay(caption));
}
bool CheckBox::checked() const { return checkBoxOf(*this)->isChecked(); }
void CheckBox::setChecked(bool checked) { checkBoxOf(*this)->setChecked(checked); }

}  // namespace ui
