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
#include "ui/qt/pictures.h"
#include "ui/qt/qt_bridge.h"

namespace ui {
namespace {

// Builds each simple control around one Qt widget, which its constructor makes and hands to the
// Control base. Captions, texts and the check mark live in that widget alone, so getters and
// setters cast widget() back to its real type and convert between 8-bit text and QString. Clicks
// travel from Qt through dispatch to the control's handler.
class ClickableLineEdit : public QLineEdit {
 public:
  ClickableLineEdit(NativeWindow parent, EditBox& box) : QLineEdit(parent), box_(box) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the position is tested: letting go outside the box is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && box_.OnClick)
      dispatch([this] { box_.OnClick(&box_); });
  }

 private:
  EditBox& box_;
};

// The casts are unchecked: each is right only for the control whose constructor made that widget
// class.
QLabel* labelOf(const Control& c) { return static_cast<QLabel*>(c.widget()); }
QLineEdit* lineEditOf(const Control& c) { return static_cast<QLineEdit*>(c.widget()); }
QPushButton* buttonOf(const Control& c) { return static_cast<QPushButton*>(c.widget()); }
QCheckBox* checkBoxOf(const Control& c) { return static_cast<QCheckBox*>(c.widget()); }

QFrame* makePanel(NativeWindow parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(1);
  return frame;
}

}  // namespace

Label::Label(NativeWindow parent, std::string_view caption) : Control(new QLabel(parent)) {
  setCaption(caption);
}
std::string Label::caption() const { return detail::fromDisplay(labelOf(*this)->text()); }
void Label::setCaption(std::string_view caption) { labelOf(*this)->setText(detail::toDisplay(caption)); }

Panel::Panel(NativeWindow parent) : Control(makePanel(parent)) {}

// The Qt controls keep all they need in their widgets.
struct EditBox::Native {};
struct Button::Native {};

// The widget gets a reference to a box still under construction; it only stores it, and uses it
// first on a click.
EditBox::EditBox(NativeWindow parent)
    : Control(new ClickableLineEdit(parent, *this)), native_(nullptr, nullptr) {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Text, detail::toQColor(clInfoText));
  widget()->setPalette(palette);
  setColor(clInfoBk);
}
EditBox::~EditBox() = default;
std::string EditBox::text() const { return detail::fromDisplay(lineEditOf(*this)->text()); }
void EditBox::setText(std::string_view text) { lineEditOf(*this)->setText(detail::toDisplay(text)); }
void EditBox::showColor() {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Base, detail::toQColor(color_));
  widget()->setPalette(palette);
}
void EditBox::selectAll() { lineEditOf(*this)->selectAll(); }
// Copies just the selected part, so selectAll() has to come first when the whole text is wanted.
void EditBox::copyToClipboard() { lineEditOf(*this)->copy(); }

Button::Button(NativeWindow parent, std::string_view caption)
    : Control(new QPushButton(parent)), native_(nullptr, nullptr) {
  setCaption(caption);
  // Inside a QDialog an auto-default button would answer the Enter key.
  buttonOf(*this)->setAutoDefault(false);
  // The connection lasts as long as the Qt button and captures this, so the Button must still
  // exist whenever its widget can be clicked.
  QObject::connect(buttonOf(*this), &QPushButton::clicked, [this] { dispatch([this] { click(); }); });
}
Button::~Button() = default;
std::string Button::caption() const { return detail::fromDisplay(buttonOf(*this)->text()); }
void Button::setCaption(std::string_view caption) { buttonOf(*this)->setText(detail::toDisplay(caption)); }
void Button::showHint() { buttonOf(*this)->setToolTip(detail::toDisplay(hint_)); }
void Button::showPicture() {
  buttonOf(*this)->setIcon(detail::pictureIcon(picture_));
  buttonOf(*this)->setIconSize(QSize(16, 16));
}
void Button::showFlat() {
  buttonOf(*this)->setFlat(flat_);
  // A flat button leaves the focus where it was when clicked, and Tab skips it.
  buttonOf(*this)->setFocusPolicy(flat_ ? Qt::NoFocus : Qt::StrongFocus);
}

CheckBox::CheckBox(NativeWindow parent, std::string_view caption) : Control(new QCheckBox(parent)) {
  checkBoxOf(*this)->setText(detail::toDisplay(caption));
}
bool CheckBox::checked() const { return checkBoxOf(*this)->isChecked(); }
void CheckBox::setChecked(bool checked) { checkBoxOf(*this)->setChecked(checked); }

}  // namespace ui
