// Qt widgets behind the simple controls.
#include "ui/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <optional>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_bridge.h"

namespace ui {
namespace {

// Raises the box's OnClick from a mouse release, which a plain line edit has no signal for. The
// base class handles the event first, so the caret and selection are settled before the handler
// runs.
class ClickableLineEdit : public QLineEdit {
 public:
  ClickableLineEdit(NativeWindow parent, EditBox& box) : QLineEdit(parent), box_(box) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    // A press dragged outside the box before its release doesn't count as a click. OnClick is
    // tested because calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && box_.OnClick)
      dispatch([this] { box_.OnClick(&box_); });
  }

 private:
  // Bound while the EditBox is still being constructed, so the constructor may only store it; it
  // is used once events arrive.
  EditBox& box_;
};

// With a modifier held (the keypad's aside) Return and Enter are other keys.
ButtonKey buttonKeyOf(const QKeyEvent& event) {
  // Ctrl+Return gives Other, while the keypad's Enter, which carries KeypadModifier itself, still
  // gives KeypadEnter. Space passes with any modifier.
  if (event.key() != Qt::Key_Space && (event.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
    return ButtonKey::Other;
  switch (event.key()) {
    case Qt::Key_Space: return ButtonKey::Space;
    case Qt::Key_Return: return ButtonKey::Return;
    case Qt::Key_Enter: return ButtonKey::KeypadEnter;
    default: return ButtonKey::Other;
  }
}

// A push button that the keys of the shared rule press as Qt's own Space
// does: down with the key, a click on its release.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (QKeyEvent* space = asSpace(*event)) {
      QPushButton::keyPressEvent(space);
      return;
    }
    QPushButton::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    // The release is translated like the press, because Qt clicks only when the key that put the
    // button down comes up as Space.
    if (QKeyEvent* space = asSpace(*event)) {
      QPushButton::keyReleaseEvent(space);
      return;
    }
    QPushButton::keyReleaseEvent(event);
  }

 private:
  // The event as Space, for a key other than Space that the rule lets
  // press the button; null otherwise.
  QKeyEvent* asSpace(const QKeyEvent& event) {
    // Space itself yields null too and so reaches Qt unchanged, with its own modifiers.
    const ButtonKey key = buttonKeyOf(event);
    if (key == ButtonKey::Space || !pressesFocusedButton(key)) return nullptr;
    // The type keeps a press a press and a release a release. The auto-repeat flag must be carried
    // over: Qt ignores repeats, so holding Return gives one click, not a stream.
    space_.emplace(event.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event.isAutoRepeat());
    return &*space_;
  }
  // Keeps the translated event alive while the base handler uses the pointer; the next translation
  // replaces it.
  std::optional<QKeyEvent> space_;
};

// These casts are unchecked: each is valid only for a control whose constructor made that kind of
// widget.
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

// The null native_ needs no deleter, since unique_ptr never calls one for a null pointer. The text
// colour is set only here; setColor changes just the background.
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
// Starts from the widget's current palette, so the text colour set by the constructor survives.
void EditBox::showColor() {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Base, detail::toQColor(color_));
  widget()->setPalette(palette);
}
void EditBox::selectAll() { lineEditOf(*this)->selectAll(); }
void EditBox::copyToClipboard() { lineEditOf(*this)->copy(); }

Button::Button(NativeWindow parent, std::string_view caption)
    : Control(new PushButton(parent)), native_(nullptr, nullptr) {
  setCaption(caption);
  // In a dialog, an auto-default button could be pressed by Return typed in another control.
  buttonOf(*this)->setAutoDefault(false);
  // click() is virtual and looked up when the signal arrives, so a CloseButton also closes its
  // form.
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
// Clearing flat restores StrongFocus, so the button can again be reached by Tab and by clicking.
void Button::showFlat() {
  buttonOf(*this)->setFlat(flat_);
  buttonOf(*this)->setFocusPolicy(flat_ ? Qt::NoFocus : Qt::StrongFocus);
}

CheckBox::CheckBox(NativeWindow parent, std::string_view caption) : Control(new QCheckBox(parent)) {
  checkBoxOf(*this)->setText(detail::toDisplay(caption));
}
// The state lives only in the widget, so a user's toggle shows here without any signal.
bool CheckBox::checked() const { return checkBoxOf(*this)->isChecked(); }
void CheckBox::setChecked(bool checked) { checkBoxOf(*this)->setChecked(checked); }

}  // namespace ui
