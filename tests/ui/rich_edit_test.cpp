// The report pane's line operations, caret, plain-text save and printing.
#include "ui/rich_edit.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/app_environment.h"
#include "ui/form.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class RichEditTest : public ::testing::Test {
 protected:
  RichEditTest() {
    pane = form.create<ui::RichEdit>(form);
    pane->setBounds(0, 0, 400, 300);
    pane->setTabStops({115, 140, 170, 200, 240});
    directory = fs::temp_directory_path() / ("pane_test_" + std::to_string(::getpid()));
    fs::create_directories(directory);
  }
  ~RichEditTest() override { fs::remove_all(directory); }

  void fill(const std::vector<std::string>& lines) {
    pane->clear();
    for (const std::string& line : lines) pane->addLine(line);
  }

  ui::Form form;
  ui::RichEdit* pane;
  fs::path directory;
};

TEST_F(RichEditTest, LinesCanBeExchangedDeletedAndCleared) {
  fill({"A\t0\t1", "B\t4\t2", "C\t8\t3", "D\tC\t4"});
  pane->exchangeLines(0, 3);
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"D\tC\t4", "B\t4\t2", "C\t8\t3", "A\t0\t1"}));
  pane->deleteLine(1);
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"D\tC\t4", "C\t8\t3", "A\t0\t1"}));
  EXPECT_EQ(pane->line(2), "A\t0\t1");
  pane->clear();
  EXPECT_EQ(pane->lineCount(), 0);
  pane->clear();  // clearing an empty pane is no error
  EXPECT_EQ(pane->lineCount(), 0);
}

TEST_F(RichEditTest, IndexOutsideTheLinesIsAnError) {
  fill({"A", "B"});
  EXPECT_THROW(pane->line(2), std::exception);
  EXPECT_THROW(pane->deleteLine(-1), std::exception);
  EXPECT_THROW(pane->exchangeLines(0, 2), std::exception);
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RichEditTest, TextWithLineBreaksAddsOneLinePerPiece) {
  pane->addLine("first\r\nsecond\nthird");
  pane->addLine("");
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"first", "second", "third", ""}));
}

TEST_F(RichEditTest, SavesPlainTextWithCrLfAndKeepsEveryByte) {
  fill({"CompareStrRTL\t4\tPassed", std::string("Name\xE9\xFF\t0"), ""});
  const fs::path file = directory / "saved.txt";
  pane->saveToFile(file.string());
  EXPECT_EQ(readBytes(file), std::string("CompareStrRTL\t4\tPassed\r\nName\xE9\xFF\t0\r\n\r\n"));

  pane->clear();
  pane->saveToFile(file.string());  // replaces the file
  EXPECT_EQ(readBytes(file), "");

  try {
    pane->saveToFile((directory / "missing" / "x.txt").string());
    FAIL() << "no error for a file that cannot be created";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"", 0), 0u) << error.what();
  }
}

TEST_F(RichEditTest, CaretAtZeroScrollsBackToTheTop) {
  form.show();
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("Line\t" + std::to_string(i));
  fill(lines);
  auto* area = static_cast<QAbstractScrollArea*>(pane->widget());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  ASSERT_GT(pane->firstVisibleLine(), 250);
  pane->setSelStart(0);
  pane->scrollToCaret();
  EXPECT_EQ(pane->firstVisibleLine(), 0);
}

// The selection as {first, last}; {-1, -1} when nothing is selected.
std::pair<int, int> selection(const ui::RichEdit& pane) { return {pane.selectionFirst(), pane.selectionLast()}; }

class PaneSelectionTest : public RichEditTest {
 protected:
  PaneSelectionTest() {
    fill({"CompareStrRTL\t4\t95\t80\t91\t266", "CompareStr_ZAR_Pas_11_a\tC\t99\t81\t90\t270",
          "caf\xe9\t8\tPassed", "CompareStr_NOM_PAS_2_d\t0\t355\t190\t430\t975"});
    form.show();
    QGuiApplication::clipboard()->clear();
  }
  QWidget* viewport() const { return static_cast<QAbstractScrollArea*>(pane->widget())->viewport(); }
  QPoint pointOfLine(int line) const {
    const int height = QFontMetrics(pane->widget()->font()).lineSpacing();
    return {30, line * height + height / 2};
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(pane->widget(), key, modifiers);
  }
  static std::string clipboardBytes() { return QGuiApplication::clipboard()->text().toLatin1().toStdString(); }
};

TEST_F(PaneSelectionTest, TheMouseSelectsWholeLines) {
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, pointOfLine(1));
  EXPECT_EQ(selection(*pane), std::make_pair(1, 1));
  EXPECT_EQ(form.widget()->focusWidget(), pane->widget());
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOfLine(3));
  EXPECT_EQ(selection(*pane), std::make_pair(1, 3));

  // Dragging upwards from the last line; below the last line counts as it.
  QTest::mousePress(viewport(), Qt::LeftButton, {}, pointOfLine(7));
  QTest::mouseMove(viewport(), pointOfLine(2));
  QTest::mouseMove(viewport(), pointOfLine(0));
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, pointOfLine(0));
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
}

TEST_F(PaneSelectionTest, ShiftWithTheArrowKeysSelectsAndCtrlCCopiesTheLines) {
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, pointOfLine(0));
  key(Qt::Key_Down);  // moves the caret line, selects nothing
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));
  key(Qt::Key_Up, Qt::ShiftModifier);
  key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 1));
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));

  key(Qt::Key_C, Qt::ControlModifier);
  // Fields as they stand with TABs between them, a line break after each
  // line, every byte its Latin-1 character.
  EXPECT_EQ(clipboardBytes(), "CompareStr_ZAR_Pas_11_a\tC\t99\t81\t90\t270\ncaf\xe9\t8\tPassed\n");

  key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 3));
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
}

TEST_F(PaneSelectionTest, CtrlASelectsEveryLine) {
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
  key(Qt::Key_C, Qt::ControlModifier);
  std::string expected;
  for (const std::string& line : pane->lines()) expected += line + "\n";
  EXPECT_EQ(clipboardBytes(), expected);
}

TEST_F(PaneSelectionTest, NoKeyChangesALineAndCopyWithoutSelectionLeavesTheClipboard) {
  const std::vector<std::string> before = pane->lines();
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboardBytes(), "kept");
  pane->selectLines(1, 1);
  QTest::keyClicks(pane->widget(), "xyz");
  for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Tab})
    key(k);
  key(Qt::Key_V, Qt::ControlModifier);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(pane->lines(), before);
}

TEST_F(PaneSelectionTest, ReorderingOrSettingTheCaretEndsTheSelectionAddingKeepsIt) {
  pane->selectLines(1, 2);
  pane->addLine("CompareStr_YEB_IA32_17_a\t8\t77\t80\t94\t251");
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));
  pane->exchangeLines(0, 4);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pane->selectAll();
  pane->deleteLine(0);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pane->selectAll();
  pane->setSelStart(0);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pane->selectAll();
  pane->clear();
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  pane->selectAll();  // nothing to select
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  EXPECT_THROW(pane->selectLines(0, 0), std::exception);
}

TEST_F(RichEditTest, PrintsAllLinesAsOneTitledJob) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back("CompareStr_ZAR_Pas_11_a\tC\t812\t95\t1203\t" + std::to_string(i));
  fill(lines);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path file = directory / "report.pdf";
  printer.setOutputFileName(QString::fromStdString(file.string()));
  pane->setPrinter(&printer);
  pane->print("Vantor CompareStr Challenge Report");
  pane->setPrinter(nullptr);
  EXPECT_EQ(printer.docName(), QStringLiteral("Vantor CompareStr Challenge Report"));
  const std::string pdf = readBytes(file);
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_GE(pages, 2u);  // 200 lines do not fit one page
}

}  // namespace
