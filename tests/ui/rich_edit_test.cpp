// The report pane's line operations, caret, plain-text save and printing.
#include "ui/rich_edit.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QScrollBar>
#include <QAbstractScrollArea>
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

TEST_F(RichEditTest, PrintsAllLinesAsOneTitledJob) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back("CompareStr_ZAR_Pas_11_a\tC\t812\t95\t1203\t" + std::to_string(i));
  fill(lines);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path file = directory / "report.pdf";
  printer.setOutputFileName(QString::fromStdString(file.string()));
  pane->print(printer, "Vantor CompareStr Challenge Report");
  EXPECT_EQ(printer.docName(), QStringLiteral("Vantor CompareStr Challenge Report"));
  const std::string pdf = readBytes(file);
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_GE(pages, 2u);  // 200 lines do not fit one page
}

}  // namespace
