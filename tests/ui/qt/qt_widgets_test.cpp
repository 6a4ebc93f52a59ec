// What the Qt backend shows that the other system's has no counterpart of:
// Qt's own file dialog, printing to a PDF file, the edit box's palette, and
// the focus policies that make the function list one Tab stop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/rich_edit.h"
#include "ui/save_dialog.h"

namespace {

// Checks the Qt widgets behind the ui controls, reaching them through widget() or as the active
// modal window, and compares their properties with what was set on the control. The dialog test
// queues its checks before execute() blocks, and the print test reads the PDF back from a
// temporary directory.
TEST(QtWidgets, EditBoxPaintsItsColourAsTheBase) {
  ui::Form form;
  auto* box = form.create<ui::EditBox>(form);
  box->setColor(clYellow);
  EXPECT_EQ(static_cast<QLineEdit*>(box->widget())->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST(QtWidgets, TheFunctionListIsOneTabStopAndFlatButtonsTakeNoFocus) {
  ui::Form form;
  auto* group = form.create<ui::RadioGroup>(form, "List");
  group->setItems({"A", "B", "C"});
  for (QRadioButton* button : group->widget()->findChildren<QRadioButton*>())
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  // Tests a single flag, because wider policies such as Qt::StrongFocus contain TabFocus too.
  EXPECT_TRUE(group->widget()->focusPolicy() & Qt::TabFocus);
  auto* flat = form.create<ui::Button>(form, "");
  flat->setFlat(true);
  EXPECT_EQ(flat->widget()->focusPolicy(), Qt::NoFocus);
  flat->setHint("Save report");
  EXPECT_EQ(flat->widget()->toolTip(), QStringLiteral("Save report"));
}

std::vector<std::pair<QtMsgType, QString>> heardMessages;

// Qt takes a plain function pointer as handler, which cannot carry state, so the messages go to a
// global list.
void hearMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  heardMessages.emplace_back(type, text);
}

TEST(QtWidgets, QuietNoticesLetOnlyCriticalMessagesThrough) {
  const QtMessageHandler before = qInstallMessageHandler(hearMessage);
  // Called after hearMessage is installed, so that the critical message can still be passed on to
  // it.
  ui::Application::keepToolkitNoticesQuiet();
  ui::Application::keepToolkitNoticesQuiet();  // a second call changes nothing
  qDebug("debug");
  qInfo("information");
  qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
  qCritical("critical");
  // Put back before the assertions, because a failing ASSERT leaves the test at once and would
  // keep hearMessage installed.
  qInstallMessageHandler(before);
  ASSERT_EQ(heardMessages.size(), 1u);
  EXPECT_EQ(heardMessages[0].first, QtCriticalMsg);
  EXPECT_EQ(heardMessages[0].second, QStringLiteral("critical"));
}

// Runs f on the dialog once it is open.
template <class F>
void whenDialogOpens(F f) {
  // The timer fires once an event loop runs, which is the dialog's own loop inside execute(). It
  // must therefore be set up before execute() is called. The lambda holds a copy of f, as this
  // function has returned by then.
  QTimer::singleShot(0, [f] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    f(dialog);
  });
}

TEST(QtWidgets, SaveDialogOffersTheConfiguredChoice) {
  ui::Form form;
  auto* dialog = form.create<ui::SaveDialog>(form);
  dialog->setFilter("Text files (*.txt)|*.TXT");
  dialog->setInitialDir("/tmp");
  dialog->setFileName("CompareStr_2.9.4_Results_Yonah.txt");

  whenDialogOpens([](QFileDialog* d) {
    // The pattern *.TXT is offered in lower case as well, so files with either spelling match on a
    // case-sensitive file system.
    EXPECT_EQ(d->nameFilters(), QStringList{"Text files (*.txt) (*.TXT *.txt)"});
    EXPECT_EQ(d->directory().absolutePath(), QStringLiteral("/tmp"));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(d->isSizeGripEnabled());
    EXPECT_TRUE(d->defaultSuffix().isEmpty());
    d->reject();
  });
  EXPECT_FALSE(dialog->execute());
  // A cancelled dialog leaves the configured name as it was, without a directory.
  EXPECT_EQ(dialog->fileName(), "CompareStr_2.9.4_Results_Yonah.txt");

  // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
  // dialog's own version still runs.
  whenDialogOpens([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
  ASSERT_TRUE(dialog->execute());
  EXPECT_EQ(dialog->fileName(), "/tmp/CompareStr_2.9.4_Results_Yonah.txt");
}

TEST(QtWidgets, PanePrintsAllLinesAsOneTitledJob) {
  ui::Form form;
  auto* pane = form.create<ui::RichEdit>(form);
  pane->setTabStops({115, 140, 170, 200, 240});
  for (int i = 0; i < 200; ++i) pane->addLine("CompareStr_ZAR_Pas_11_a\tC\t812\t95\t1203\t" + std::to_string(i));
  const QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = directory.filePath(QStringLiteral("report.pdf"));
  printer.setOutputFileName(file);
  pane->setPrinter(&printer);
  pane->print("Vantor CompareStr Challenge Report");
  // The pane was given a pointer to a local printer, which is destroyed before the form, so it is
  // taken back here.
  pane->setPrinter(nullptr);
  EXPECT_EQ(printer.docName(), QStringLiteral("Vantor CompareStr Challenge Report"));
  QFile output(file);
  ASSERT_TRUE(output.open(QIODevice::ReadOnly));
  const std::string pdf = output.readAll().toStdString();
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  std::size_t pages = 0;
  // The line break in the pattern keeps the "/Type /Pages" node of the page tree from being
  // counted as a page.
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_GE(pages, 2u);  // 200 lines do not fit one page
}

}  // namespace
