// The user's clicks and keys as Qt events, delivered by Qt's test library.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/ui/user_input.h"

namespace testsupport {
namespace {

// Sends the tests' user actions as Qt mouse and key events to the widgets behind the controls, and
// reads focus, marks, positions and clipboard text back from Qt. Keys go to a control's own
// widget, while mouse events for the text pane go to its viewport. Radio items are found by
// searching the group's widget tree, so an item's index is its place in that search, and clicking,
// marking and measuring all rely on this order.
std::vector<QRadioButton*> itemButtons(const ui::RadioGroup& group) {
  // Inside the scrolled content where the items scroll.
  const auto found = group.widget()->findChildren<QRadioButton*>();
  return {found.begin(), found.end()};
}

Qt::Key qtKey(Key key) {
  switch (key) {
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Delete: return Qt::Key_Delete;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::Return: return Qt::Key_Return;
    case Key::Enter: return Qt::Key_Enter;
    case Key::Space: return Qt::Key_Space;
    case Key::Tab: return Qt::Key_Tab;
    case Key::A: return Qt::Key_A;
    case Key::C: return Qt::Key_C;
    case Key::V: return Qt::Key_V;
    case Key::X: return Qt::Key_X;
  }
  // Reached only for a value that has no case above.
  return Qt::Key_unknown;
}

// A scroll area takes mouse events on its viewport, so the y values passed in count from the
// viewport's top edge. The cast is unchecked: the pane's widget has to be a QAbstractScrollArea.
QWidget* viewport(ui::RichEdit& pane) { return static_cast<QAbstractScrollArea*>(pane.widget())->viewport(); }

}  // namespace

// Tests put this after each line they expect a copy to place on the clipboard.
const char* const kClipboardLineBreak = "\n";

void userClick(ui::Control& control) {
  // A check box takes a click on its mark and text, wherever they stand.
  if (auto* box = qobject_cast<QCheckBox*>(control.widget())) {
    // Without a position the click would go to the centre, which in a wide box with a short text
    // lies beyond the part that reacts. In a box 18 high this one lands at (4, 9).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    return;
  }
  QTest::mouseClick(control.widget(), Qt::LeftButton);
}

void userClickItem(ui::RadioGroup& group, int index) {
  // An index out of range throws from at(); a negative one turns into a huge unsigned value and
  // throws as well.
  QTest::mouseClick(itemButtons(group).at(static_cast<std::size_t>(index)), Qt::LeftButton);
}

void userPress(ui::Control& control, Key key, bool shift, bool control_) {
  Qt::KeyboardModifiers modifiers;
  if (shift) modifiers |= Qt::ShiftModifier;
  if (control_) modifiers |= Qt::ControlModifier;
  // Qt tells the keypad's Enter from Return by its key code and also flags it as a keypad key.
  if (key == Key::Enter) modifiers |= Qt::KeypadModifier;
  QTest::keyClick(control.widget(), qtKey(key), modifiers);
}

// The text is passed as a C string, so it ends at the first zero byte.
void userType(ui::Control& control, const std::string& text) { QTest::keyClicks(control.widget(), text.c_str()); }

// Leaves the button down; a drag is this call, then moves, then userReleaseMouse. The x position
// is fixed because only the line matters.
void userPressMouse(ui::RichEdit& pane, int y, bool shift) {
  QTest::mousePress(viewport(pane), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::KeyboardModifiers(),
                    QPoint(30, y));
}
void userMoveMouse(ui::RichEdit& pane, int y) { QTest::mouseMove(viewport(pane), QPoint(30, y)); }
void userReleaseMouse(ui::RichEdit& pane, int y) {
  QTest::mouseRelease(viewport(pane), Qt::LeftButton, {}, QPoint(30, y));
}

void giveFocus(ui::Control& control) {
  control.widget()->activateWindow();
  control.widget()->setFocus(Qt::OtherFocusReason);
}

// Asks the window which widget holds its focus, which works even if the desktop has not made the
// window active. A focused child of the control does not count.
bool hasFocus(const ui::Control& control) { return control.widget()->window()->focusWidget() == control.widget(); }

int markedItem(const ui::RadioGroup& group) {
  int marked = -1;
  const auto all = itemButtons(group);
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (!all[i]->isChecked()) continue;
    // The loop runs on after a hit to catch a second mark. With items 2 and 5 marked the test
    // fails and 5 is returned.
    EXPECT_EQ(marked, -1) << "two entries marked";
    marked = i;
  }
  return marked;
}

ItemBounds itemBounds(const ui::RadioGroup& group, int index) {
  const QRadioButton* button = itemButtons(group).at(static_cast<std::size_t>(index));
  // Measured from the group's corner even when the button sits in scrolled content, so an item
  // scrolled out at the top can have a negative top.
  const QPoint at = button->mapTo(group.widget(), QPoint(0, 0));
  return {at.x(), at.y(), button->width(), button->height()};
}

// Latin-1 maps each byte to one character and back, so E9 comes back as the single byte E9. The
// setter below uses the same mapping.
std::string clipboardText() { return QGuiApplication::clipboard()->text().toLatin1().toStdString(); }

void setClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace testsupport
