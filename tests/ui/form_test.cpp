// Events of the form and its controls: errors that escape a handler, clicks
// from code, posted messages, the close button, edit boxes, buttons and
// check boxes, and the x87 control word that handlers run under.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/x87_control.h"
#include "tests/ui/app_environment.h"
#include "tests/ui/user_input.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/rich_edit.h"

namespace {

// Drives a form and its controls through simulated clicks and keys, posted messages and direct
// calls, then checks what the handlers saw and what they left behind. Each test gets a new form
// with one Run button. An error thrown by a handler goes one of two ways: under a user's click, a
// key or a posted message it lands in a record that takeReportedErrors returns and empties, while
// under click() from code it travels on to the caller. Posted messages wait until the application
// processes them.
class FormTest : public ::testing::Test {
 protected:
  FormTest() {
    button = form.create<ui::Button>(form, "Run");
    button->setBounds(10, 10, 80, 25);
    // The record of errors outlives a single form, so it is emptied here; otherwise an error left
    // by an earlier test would be counted in this one.
    testsupport::takeReportedErrors();
  }

  ui::Form form;
  // Made by the form in the constructor; the tests use the pointer but never delete it.
  ui::Button* button;
};

TEST_F(FormTest, ErrorEscapingAClickIsReportedAndTheFormStaysUsable) {
  form.show();
  int runs = 0;
  button->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, button);
    ++runs;
    // Changed before the throw, so the check at the end can tell that nothing is rolled back when
    // the handler fails.
    button->setCaption("Running");
    throw std::runtime_error("'Passed' is not a valid floating point value");
  };
  testsupport::userClick(*button);
  // The second click shows that the first error neither disabled the button nor dropped its
  // handler.
  testsupport::userClick(*button);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(testsupport::takeReportedErrors(),
            std::vector<std::string>(2, "'Passed' is not a valid floating point value"));
  EXPECT_EQ(button->caption(), "Running");  // what the handler changed stays
  EXPECT_TRUE(form.visible());
}

TEST_F(FormTest, ClickFromCodeRunsTheHandlerAndPassesItsErrorOn) {
  int runs = 0;
  button->OnClick = [&](ui::Component*) {
    // The first call returns normally and the second throws, so one handler covers both outcomes.
    if (++runs == 2) throw std::runtime_error("stop");
  };
  button->click();
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(button->click(), std::runtime_error);
  // An error that reached the calling code must not be reported a second time.
  EXPECT_TRUE(testsupport::takeReportedErrors().empty());
}

TEST_F(FormTest, PostedMessageRunsOnlyWhenMessagesAreProcessed) {
  std::vector<ui::TMessage> received;
  // The handler stores the message before it throws, so a single message checks both the delivery
  // and the reporting of the error.
  form.setMessageHandler(0x0401, [&](ui::TMessage& message) {
    received.push_back(message);
    throw std::runtime_error("in the handler");
  });
  form.postMessage(0x0401, 7, -3);
  form.postMessage(0x0402, 0, 0);  // no handler: ignored
  // Posting only queues the message; a handler run straight from postMessage would already have
  // filled the list.
  EXPECT_TRUE(received.empty());
  ui::Application::instance().processMessages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Msg, 0x0401u);
  EXPECT_EQ(received[0].WParam, 7u);
  // A negative value shows that the sign survives the queue.
  EXPECT_EQ(received[0].LParam, -3);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"in the handler"});
}

TEST_F(FormTest, CloseButtonRunsItsHandlerAndClosesTheForm) {
  form.setCaption("CompareStr Tiltyard");
  EXPECT_EQ(form.caption(), "CompareStr Tiltyard");
  auto* close = form.create<ui::CloseButton>(form, form);
  EXPECT_EQ(close->caption(), "&Close");
  int closed = 0, clicked = 0;
  form.setCloseHandler([&] { ++closed; });
  // This handler only counts, so the closing has to come from the button itself, in addition to
  // OnClick.
  close->OnClick = [&](ui::Component*) { ++clicked; };
  form.show();
  EXPECT_TRUE(form.visible());
  testsupport::userClick(*close);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(form.visible());
}

// From the keyboard a focused button is pressed by Space, Return and the
// keypad's Enter alike; other keys leave it alone.
TEST_F(FormTest, SpaceReturnAndTheKeypadsEnterPressTheFocusedButton) {
  using testsupport::Key;
  auto* other = form.create<ui::Button>(form, "Other");
  other->setBounds(10, 40, 80, 25);
  int clicks = 0, otherClicks = 0;
  button->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  other->OnClick = [&](ui::Component*) { ++otherClicks; };
  form.show();
  testsupport::giveFocus(*button);
  ASSERT_TRUE(testsupport::hasFocus(*button));
  // The second number is the running total of clicks, not the count for that key: Space, Return
  // and Enter bring it to 1, 2 and 3, and A leaves it at 3.
  const std::pair<Key, int> presses[] = {{Key::Space, 1}, {Key::Return, 2}, {Key::Enter, 3}, {Key::A, 3}};
  for (const auto& [key, expected] : presses) {
    testsupport::userPress(*button, key);
    EXPECT_EQ(clicks, expected) << static_cast<int>(key);
  }
  // The keys act on the focused button alone, though another button stands on the same form.
  EXPECT_EQ(otherClicks, 0);
  EXPECT_TRUE(testsupport::hasFocus(*button));

  // With Ctrl held Return is not a press.
  testsupport::userPress(*button, Key::Return, false, true);
  EXPECT_EQ(clicks, 3);
  // Asks for the rule directly, without a key event.
  EXPECT_TRUE(ui::pressesFocusedButton(ui::ButtonKey::Return));
  EXPECT_FALSE(ui::pressesFocusedButton(ui::ButtonKey::Other));

  // An error of the handler is reported as a click's is.
  button->OnClick = [](ui::Component*) { throw std::runtime_error("from the key"); };
  testsupport::userPress(*button, Key::Return);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"from the key"});
}

TEST_F(FormTest, ButtonsCheckBoxesAndPanelsKeepWhatIsSet) {
  auto* strip = form.create<ui::Panel>(form);
  // The button's parent is the panel, yet the form counts it among its own components, as the end
  // of the test shows.
  auto* inStrip = form.create<ui::Button>(*strip, "Validate");
  int clicks = 0;
  inStrip->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, inStrip);
    ++clicks;
  };
  form.show();
  testsupport::userClick(*inStrip);
  EXPECT_EQ(clicks, 1);
  inStrip->setCaption("Running");
  EXPECT_EQ(inStrip->caption(), "Running");
  inStrip->setHint("Tests stability of benchmark");
  EXPECT_EQ(inStrip->hint(), "Tests stability of benchmark");
  inStrip->setVisible(false);
  EXPECT_FALSE(inStrip->visible());

  auto* check = form.create<ui::CheckBox>(form, "ShowErrorDialogCheckBox");
  check->setBounds(10, 80, 200, 18);
  EXPECT_FALSE(check->checked());
  testsupport::userClick(*check);
  EXPECT_TRUE(check->checked());
  check->setChecked(false);
  EXPECT_FALSE(check->checked());
  EXPECT_EQ(form.componentCount(), 4u);  // the fixture's button, strip, button, check box
  // Components are numbered from 0 in the order of creation: Run 0, the strip 1, Validate 2, the
  // check box 3.
  EXPECT_EQ(form.component(2), inStrip);
}

TEST_F(FormTest, EditBoxKeepsBytesAndCopiesItsText) {
  auto* box = form.create<ui::EditBox>(form);
  box->setBounds(10, 40, 100, 21);
  EXPECT_EQ(box->color(), clInfoBk);
  // The byte B0 is not valid UTF-8 on its own, so a box that decoded its text as UTF-8 would not
  // give the same bytes back.
  box->setText("2.0\xB0");
  EXPECT_EQ(box->text(), "2.0\xB0");
  box->setColor(clYellow);
  EXPECT_EQ(box->color(), clYellow);

  int clicks = 0;
  box->OnClick = [&](ui::Component*) {
    ++clicks;
    // The copy takes what is selected, so the selection has to come first.
    box->selectAll();
    box->copyToClipboard();
  };
  form.show();
  testsupport::userClick(*box);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(testsupport::clipboardText(), "2.0\xB0");
}

TEST_F(FormTest, HandlersRunUnderTheProcessControlWord) {
  auto* pane = form.create<ui::RichEdit>(form);
  pane->setBounds(100, 40, 300, 200);
  std::vector<std::uint16_t> seen;
  button->OnClick = [&](ui::Component*) {
    // Read before and after the drawing work, so a control word changed by layout or painting and
    // left that way shows up in the second reading.
    seen.push_back(platform::currentX87ControlWord());
    for (int i = 0; i < 50; ++i) pane->addLine("Line\t" + std::to_string(i) + "\t1.5");
    form.Update();  // painting and fonts inside a command
    seen.push_back(platform::currentX87ControlWord());
  };
  form.setMessageHandler(0x0401, [&](ui::TMessage&) { seen.push_back(platform::currentX87ControlWord()); });
  form.show();
  form.Update();
  testsupport::userClick(*button);
  form.postMessage(0x0401, 0, 0);
  ui::Application::instance().processMessages();
  // Three readings: two from the click and one from the posted message. The check after it covers
  // the code outside handlers.
  EXPECT_EQ(seen, (std::vector<std::uint16_t>(3, platform::kProcessX87ControlWord)));
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

}  // namespace
