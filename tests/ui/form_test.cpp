// Events of the form and its controls: errors that escape a handler, clicks
// from code, posted messages, the close button, edit boxes, the save
// dialog, and the x87 control word that handlers run under.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/x87_control.h"
#include "tests/ui/app_environment.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/qt/posted_message.h"
#include "ui/rich_edit.h"
#include "ui/save_dialog.h"

namespace {

class FormTest : public ::testing::Test {
 protected:
  FormTest() {
    button = form.create<ui::Button>(form, "Run");
    button->setBounds(10, 10, 80, 25);
    testsupport::takeReportedErrors();
  }

  ui::Form form;
  ui::Button* button;
};

TEST_F(FormTest, ErrorEscapingAClickIsReportedAndTheFormStaysUsable) {
  form.show();
  int runs = 0;
  button->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, button);
    ++runs;
    button->setCaption("Running");
    throw std::runtime_error("'Passed' is not a valid floating point value");
  };
  QTest::mouseClick(static_cast<QPushButton*>(button->widget()), Qt::LeftButton);
  QTest::mouseClick(static_cast<QPushButton*>(button->widget()), Qt::LeftButton);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(testsupport::takeReportedErrors(),
            std::vector<std::string>(2, "'Passed' is not a valid floating point value"));
  EXPECT_EQ(button->caption(), "Running");  // what the handler changed stays
  EXPECT_TRUE(form.visible());
}

TEST_F(FormTest, ClickFromCodeRunsTheHandlerAndPassesItsErrorOn) {
  int runs = 0;
  button->OnClick = [&](ui::Component*) {
    if (++runs == 2) throw std::runtime_error("stop");
  };
  button->click();
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(button->click(), std::runtime_error);
  EXPECT_TRUE(testsupport::takeReportedErrors().empty());
}

TEST_F(FormTest, PostedMessageRunsOnlyWhenMessagesAreProcessed) {
  std::vector<ui::TMessage> received;
  form.setMessageHandler(0x0401, [&](ui::TMessage& message) {
    received.push_back(message);
    throw std::runtime_error("in the handler");
  });
  form.postMessage(0x0401, 0, 0);
  form.postMessage(0x0402, 0, 0);  // no handler: ignored
  EXPECT_TRUE(received.empty());
  ui::Application::instance().processMessages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Msg, 0x0401u);
  EXPECT_EQ(received[0].WParam, 0u);
  EXPECT_EQ(received[0].LParam, 0);
  EXPECT_EQ(testsupport::takeReportedErrors(), std::vector<std::string>{"in the handler"});
}

TEST_F(FormTest, CloseButtonClosesTheForm) {
  auto* close = form.create<ui::CloseButton>(form, form);
  EXPECT_EQ(close->caption(), "&Close");
  int closed = 0;
  form.setCloseHandler([&] { ++closed; });
  form.show();
  close->click();
  EXPECT_FALSE(form.visible());
  EXPECT_EQ(closed, 1);
}

TEST_F(FormTest, EditBoxKeepsBytesAndCopiesItsText) {
  auto* box = form.create<ui::EditBox>(form);
  box->setBounds(10, 40, 100, 21);
  EXPECT_EQ(box->color(), clInfoBk);
  box->setText("2.0\xB0");
  EXPECT_EQ(box->text(), "2.0\xB0");
  box->setColor(clYellow);
  EXPECT_EQ(box->color(), clYellow);
  EXPECT_EQ(static_cast<QLineEdit*>(box->widget())->palette().color(QPalette::Base), QColor(255, 255, 0));

  int clicks = 0;
  box->OnClick = [&](ui::Component*) {
    ++clicks;
    box->selectAll();
    box->copyToClipboard();
  };
  form.show();
  QTest::mouseClick(box->widget(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1("2.0\xB0"));
}

TEST_F(FormTest, HandlersRunUnderTheProcessControlWord) {
  auto* pane = form.create<ui::RichEdit>(form);
  pane->setBounds(100, 40, 300, 200);
  std::vector<std::uint16_t> seen;
  button->OnClick = [&](ui::Component*) {
    seen.push_back(platform::currentX87ControlWord());
    for (int i = 0; i < 50; ++i) pane->addLine("Line\t" + std::to_string(i) + "\t1.5");
    form.Update();  // painting and fonts inside a command
    seen.push_back(platform::currentX87ControlWord());
  };
  form.setMessageHandler(0x0401, [&](ui::TMessage&) { seen.push_back(platform::currentX87ControlWord()); });
  form.show();
  form.Update();
  QTest::mouseClick(static_cast<QPushButton*>(button->widget()), Qt::LeftButton);
  form.postMessage(0x0401, 0, 0);
  ui::Application::instance().processMessages();
  EXPECT_EQ(seen, (std::vector<std::uint16_t>(3, platform::kProcessX87ControlWord)));
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

// Runs f on the dialog once it is open.
template <class F>
void whenDialogOpens(F f) {
  QTimer::singleShot(0, [f] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    f(dialog);
  });
}

TEST_F(FormTest, SaveDialogOffersTheConfiguredChoice) {
  auto* dialog = form.create<ui::SaveDialog>(form);
  dialog->setFilter("Text files (*.txt)|*.TXT");
  dialog->setInitialDir("/tmp");
  dialog->setFileName("CompareStr_2.9.4_Results_Yonah.txt");

  whenDialogOpens([](QFileDialog* d) {
    EXPECT_EQ(d->nameFilters(), QStringList{"Text files (*.txt) (*.TXT *.txt)"});
    EXPECT_EQ(d->directory().absolutePath(), QStringLiteral("/tmp"));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(d->isSizeGripEnabled());
    EXPECT_TRUE(d->defaultSuffix().isEmpty());
    d->reject();
  });
  EXPECT_FALSE(dialog->execute());
  EXPECT_EQ(dialog->fileName(), "CompareStr_2.9.4_Results_Yonah.txt");

  whenDialogOpens([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
  ASSERT_TRUE(dialog->execute());
  EXPECT_EQ(dialog->fileName(), "/tmp/CompareStr_2.9.4_Results_Yonah.txt");
}

}  // namespace
