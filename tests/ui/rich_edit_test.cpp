// The report pane's line operations, caret, plain-text save, and what the
// mouse and the keys select and copy.
#include "ui/rich_edit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/app_environment.h"
#include "tests/ui/user_input.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Key;

// Checks a text pane that holds tab-separated lines: editing and saving them, scrolling to the
// caret and sideways, and selecting and copying with mouse and keys. The base fixture gives each
// test an empty pane and a scratch directory. The second fixture adds four lines, a shown form and
// an emptied clipboard, and its tests compare the selection as a pair of first and last line.
// Saved files are read back in binary, so line breaks are compared byte for byte.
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
    // Tab stops are given in points; the test of textWidth multiplies the first, 115, by
    // pixelsPerPoint to get pixels.
    pane->setTabStops({115, 140, 170, 200, 240});
    // The process id keeps test programs that run at the same time out of each other's files.
    // Tests within one program reuse the name, which works because the destructor removes the
    // directory.
    directory = fs::temp_directory_path() / ("pane_test_" + std::to_string(::getpid()));
    fs::create_directories(directory);
  }
  ~RichEditTest() override { fs::remove_all(directory); }

  // Replaces the pane's content. Each entry goes through addLine, so one with a line break in it
  // would become several lines.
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
  // The lines after the deleted one move up, so the line that began with A goes from index 3 to 2.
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
  // Two lines have the indexes 0 and 1, so 2 and -1 are the nearest wrong ones on either side.
  EXPECT_THROW(pane->line(2), std::exception);
  EXPECT_THROW(pane->deleteLine(-1), std::exception);
  EXPECT_THROW(pane->exchangeLines(0, 2), std::exception);
  // A failed call must leave the lines as they were, even the exchange, whose first index was
  // valid.
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RichEditTest, TextWithLineBreaksAddsOneLinePerPiece) {
  // CR and LF together count as one break; taken separately they would put an empty line between
  // the first two pieces.
  pane->addLine("first\r\nsecond\nthird");
  pane->addLine("");
  EXPECT_EQ(pane->lines(), (std::vector<std::string>{"first", "second", "third", ""}));
}

TEST_F(RichEditTest, SavesPlainTextWithCrLfAndKeepsEveryByte) {
  fill({"CompareStrRTL\t4\tPassed", std::string("Name\xE9\xFF\t0"), ""});
  const fs::path file = directory / "saved.txt";
  pane->saveToFile(file.string());
  // Every line is ended by CR LF, the last one too, so the empty third line shows up as the second
  // of the two breaks at the end.
  EXPECT_EQ(readBytes(file), std::string("CompareStrRTL\t4\tPassed\r\nName\xE9\xFF\t0\r\n\r\n"));

  pane->clear();
  pane->saveToFile(file.string());  // replaces the file
  // No lines means no line break either: the file is left with zero bytes.
  EXPECT_EQ(readBytes(file), "");

  try {
    // The directory "missing" is never created, so the file cannot be opened for writing.
    pane->saveToFile((directory / "missing" / "x.txt").string());
    FAIL() << "no error for a file that cannot be created";
  } catch (const std::exception& error) {
    // rfind with start position 0 can match only at the beginning, so this checks the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"", 0), 0u) << error.what();
  }
}

TEST_F(RichEditTest, ScrollingToTheCaretBringsItsLineIntoView) {
  form.show();
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("Line\t" + std::to_string(i));
  fill(lines);
  pane->setSelStart(1 << 20);  // past the end: the last line
  pane->scrollToCaret();
  // The bound is loose because the number of lines that fit depends on the font; it holds while
  // fewer than 50 lines fit in the pane.
  EXPECT_GT(pane->firstVisibleLine(), 250);
  pane->setSelStart(6 * 150 + 2);  // inside line 150, from below
  pane->scrollToCaret();
  EXPECT_LE(pane->firstVisibleLine(), 150);
  EXPECT_GT(pane->firstVisibleLine(), 100);
  pane->setSelStart(0);
  pane->scrollToCaret();
  EXPECT_EQ(pane->firstVisibleLine(), 0);
}

// What stands over the pane's columns learns of every sideways move and
// resize, and where the lines' left edge then is: the stops measured with
// textWidth land where the text is drawn.
TEST_F(RichEditTest, ScrollingSidewaysOrResizingTellsWhereTheTextNowStands) {
  form.show();
  int changes = 0;
  pane->OnViewChanged = [&](ui::Component* sender) {
    EXPECT_EQ(sender, pane);
    ++changes;
  };
  const int left = pane->textLeft();
  EXPECT_GT(left, 0);  // past the frame
  EXPECT_LT(left, 8);
  // The long line must be wider than the view, or End would have nowhere to scroll.
  fill({std::string(200, 'W') + "\t1", "A\t2"});
  EXPECT_GT(pane->widestLine(), pane->textViewWidth());
  // A single W is narrower than the first stop, so the x starts exactly at that stop and the width
  // is the stop plus the x.
  EXPECT_DOUBLE_EQ(pane->textWidth("W\tx"), 115 * pane->pixelsPerPoint() + pane->textWidth("x"));

  testsupport::userPress(*pane, Key::End);
  EXPECT_GT(pane->sidewaysOffset(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pane->textLeft(), left);  // the unscrolled edge stays
  testsupport::userPress(*pane, Key::Home);
  EXPECT_EQ(pane->sidewaysOffset(), 0);
  EXPECT_EQ(changes, 2);
  testsupport::userPress(*pane, Key::Home);  // no move, no news
  EXPECT_EQ(changes, 2);
  pane->setBounds(0, 0, 300, 300);
  ui::Application::instance().processMessages();
  // Only a lower bound, since one resize may be reported more than once.
  EXPECT_GE(changes, 3);
  EXPECT_EQ(pane->bounds().width, 300);
}

// The selection as {first, last}; {-1, -1} when nothing is selected.
std::pair<int, int> selection(const ui::RichEdit& pane) { return {pane.selectionFirst(), pane.selectionLast()}; }

class PaneSelectionTest : public RichEditTest {
 protected:
  PaneSelectionTest() {
    fill({"CompareStrRTL\t4\t95\t80\t91\t266", "CompareStr_ZAR_Pas_11_a\tC\t99\t81\t90\t270",
          "caf\xe9\t8\tPassed", "CompareStr_NOM_PAS_2_d\t0\t355\t190\t430\t975"});
    form.show();
    // Otherwise text copied by an earlier test could pass for this test's own copy.
    testsupport::setClipboardText("");
  }
  void key(Key key, bool shift = false, bool control = false) { testsupport::userPress(*pane, key, shift, control); }
  void click(int y, bool shift = false) {
    testsupport::userPressMouse(*pane, y, shift);
    testsupport::userReleaseMouse(*pane, y);
  }
  static std::string clipboardBytes() { return testsupport::clipboardText(); }
  // Heights in the pane for the mouse helpers: 1 falls on the first line, 5000 lies far below the
  // four lines and -4 above the top edge.
  static constexpr int kFirstLine = 1, kBelowTheLines = 5000, kAboveTheLines = -4;
};

TEST_F(PaneSelectionTest, TheMouseSelectsWholeLines) {
  click(kFirstLine);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 0));
  EXPECT_TRUE(testsupport::hasFocus(*pane));
  click(kBelowTheLines, true);  // below the last line counts as it
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
  click(kBelowTheLines);
  EXPECT_EQ(selection(*pane), std::make_pair(3, 3));

  // Dragging upwards from the last line, on above the first.
  testsupport::userPressMouse(*pane, kBelowTheLines);
  testsupport::userMoveMouse(*pane, kFirstLine);
  testsupport::userMoveMouse(*pane, kAboveTheLines);
  testsupport::userReleaseMouse(*pane, kAboveTheLines);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
}

TEST_F(PaneSelectionTest, ShiftWithTheArrowKeysSelectsAndCtrlCCopiesTheLines) {
  click(kFirstLine);
  key(Key::Down);  // moves the caret line, selects nothing
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  // The line the caret stood on, 1, stays as the fixed end while Shift is held, and the moving end
  // goes to 2.
  key(Key::Down, true);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));
  key(Key::Up, true);
  key(Key::Up, true);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 1));
  key(Key::Right, true);
  // With Shift, Right moves by lines as Down does: the moving end goes from 0 to 2 and the
  // selection is 1 to 2 again.
  key(Key::Right, true);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));

  key(Key::C, false, true);
  // Fields as they stand with TABs between them, the system's line break
  // after each line, every byte as it is.
  const std::string lineBreak = testsupport::kClipboardLineBreak;
  EXPECT_EQ(clipboardBytes(),
            "CompareStr_ZAR_Pas_11_a\tC\t99\t81\t90\t270" + lineBreak + "caf\xe9\t8\tPassed" + lineBreak);

  key(Key::End, true, true);
  EXPECT_EQ(selection(*pane), std::make_pair(1, 3));
  key(Key::Home, false, true);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
}

TEST_F(PaneSelectionTest, CtrlASelectsEveryLine) {
  key(Key::A, false, true);
  EXPECT_EQ(selection(*pane), std::make_pair(0, 3));
  key(Key::C, false, true);
  std::string expected;
  for (const std::string& line : pane->lines()) expected += line + testsupport::kClipboardLineBreak;
  EXPECT_EQ(clipboardBytes(), expected);
}

TEST_F(PaneSelectionTest, NoKeyChangesALineAndCopyWithoutSelectionLeavesTheClipboard) {
  const std::vector<std::string> before = pane->lines();
  testsupport::setClipboardText("kept");
  // Nothing is selected yet, so the copy must not replace the clipboard with an empty text.
  key(Key::C, false, true);
  EXPECT_EQ(clipboardBytes(), "kept");
  // With a line selected, a pane that allowed editing would overwrite or delete it at the first
  // key.
  pane->selectLines(1, 1);
  testsupport::userType(*pane, "xyz");
  for (Key k : {Key::Delete, Key::Backspace, Key::Return, Key::Tab}) key(k);
  // The clipboard still holds "kept", so a paste that worked would show in the lines.
  key(Key::V, false, true);
  key(Key::X, false, true);
  EXPECT_EQ(pane->lines(), before);
}

TEST_F(PaneSelectionTest, ReorderingOrSettingTheCaretEndsTheSelectionAddingKeepsIt) {
  pane->selectLines(1, 2);
  pane->addLine("CompareStr_YEB_IA32_17_a\t8\t77\t80\t94\t251");
  // The new line goes to the end, index 4, so 1 and 2 still name the same lines.
  EXPECT_EQ(selection(*pane), std::make_pair(1, 2));
  pane->exchangeLines(0, 4);
  EXPECT_EQ(selection(*pane), std::make_pair(-1, -1));
  // Each step below ends the selection, so it has to be made again before the next one.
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

}  // namespace
