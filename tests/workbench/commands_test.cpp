// The window's commands driven as the user drives them: validate, benchmark
// and the analyses of the pane, spread test, align check, save, print, clear
// and clean. The controls are read back afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "benchmark/sub_benchmarks.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "candidates/candidate_loader.h"
#include "candidates/function_address.h"
#include "platform/byte_string.h"
#include "platform/file_access.h"
#include "platform/float_text.h"
#include "platform/performance_counter.h"
#include "platform/x87_control.h"
#include "tests/support/misbehaving_candidates.h"
#include "tests/ui/app_environment.h"
#include "tests/workbench/main_form_test_access.h"
#include "ui/application.h"
#include "workbench/MainUnit.h"

namespace {

using Lines = std::vector<std::string>;
using testsupport::ShownBox;

// A number as the boxes show it: the locale's decimal separator.
std::string shown(std::string text) {
  for (char& c : text)
    if (c == '.') c = platform::decimalSeparator();
  return text;
}

std::string bench(const std::string& name, const std::string& total, char digit = '4') {
  return name + "\t" + digit + "\t1\t2\t3\t" + total;
}

// Clicks the button as the user does: an error escaping the handler goes to
// the default error report.
void userClick(ui::Button* button) { static_cast<QAbstractButton*>(button->widget())->click(); }

// The counter the sub-benchmarks read, scripted per benchmark line: every
// reading advances by the ticks the script gives for the line's sub-benchmark
// (1 to 3), so each rerun lasts exactly those ticks; a script value of 0
// makes the reading fail. Each line takes 30 readings (3 x 5 reruns x 2)
// unless a reading fails, which ends the line.
class ScriptedScores final : public platform::PerformanceCounter {
 public:
  using Script = std::function<std::int64_t(int line, int subBenchmark)>;
  static constexpr std::int64_t kFrequency = 1000000;

  explicit ScriptedScores(Script script) : script_(std::move(script)) {
    savedFrequency_ = lpFrequency;
    lpFrequency = kFrequency;
  }
  ~ScriptedScores() override {
    lpFrequency = savedFrequency_;
  }

  bool read(std::int64_t& count) override {
    if (onRead) onRead();
    const std::int64_t ticks = script_(line_, readInLine_ / 10 + 1);
    if (ticks == 0) {
      nextLine();
      return false;
    }
    now_ += ticks;
    count = now_;
    if (++readInLine_ == 30) nextLine();
    return true;
  }
  bool frequency(std::int64_t& countsPerSecond) override {
    countsPerSecond = kFrequency;
    return true;
  }
  std::function<void()> onRead;

 private:
  void nextLine() {
    ++line_;
    readInLine_ = 0;
  }
  Script script_;
  std::int64_t savedFrequency_;
  std::int64_t now_ = 0;
  int line_ = 0;
  int readInLine_ = 0;
  platform::ScopedPerformanceCounter installed_{*this};
};

// Seconds that give round scores under the three weights (1950, 2350, 950):
// 0.4 s -> 780, 0.04 s -> 94, 1.2 s -> 1140; total 2014.
std::int64_t roundScoreTicks(int subBenchmark) {
  return subBenchmark == 1 ? 400000 : subBenchmark == 2 ? 40000 : 1200000;
}

// A candidate that counts its calls and returns the count, so the last two
// results of a sub-benchmark tell which call they came from.
std::int32_t countedCalls = 0;
__attribute__((regparm(2))) std::int32_t countingCandidate(const char*, const char*) {
  return ++countedCalls;
}

// A candidate that records what the window shows while it runs, then fails
// test 1 by a wrong sign.
struct WhileRunning {
  bool seen = false;
  std::string validEdit, caption;
  ui::TColor colour = 0;
} whileRunning;
__attribute__((regparm(2))) std::int32_t watchingCandidate(const char* S1, const char* S2) {
  if (!whileRunning.seen) {
    whileRunning.seen = true;
    whileRunning.validEdit = MainForm->ValidEdit->text();
    whileRunning.colour = MainForm->ValidEdit->color();
    whileRunning.caption = MainForm->ValidateButton->caption();
  }
  return -CompareStr(S1, S2);
}

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() {
    testsupport::takeReportedErrors();
    testsupport::takeShownBoxes();
  }
  ~CommandsTest() override {
    EXPECT_EQ(testsupport::takeReportedErrors(), Lines{});
    EXPECT_EQ(testsupport::takeShownBoxes(), std::vector<ShownBox>{});
  }

  void putIn(const Lines& lines) {
    for (const std::string& line : lines) form.ReportRichEdit->addLine(line);
  }
  const Lines& pane() const { return form.ReportRichEdit->lines(); }
  int selected() const { return form.FunctionSelectionRadioGroup->itemIndex(); }
  std::string selectedName() const { return form.FunctionSelectionRadioGroup->itemText(selected()); }

  TMainForm form;
};

// --- Validate ---

TEST_F(CommandsTest, ValidateShowsRunningThenTheVerdictAndAddsOneLine) {
  whileRunning = {};
  CompareStrFunction = watchingCandidate;
  form.ValidateButton->click();
  EXPECT_TRUE(whileRunning.seen);
  EXPECT_EQ(whileRunning.validEdit, "Running");
  EXPECT_EQ(whileRunning.colour, clLime);
  EXPECT_EQ(whileRunning.caption, "Running");

  EXPECT_EQ(form.ValidEdit->text(), "Failed");
  EXPECT_EQ(form.ValidEdit->color(), clRed);
  EXPECT_EQ(form.ValidateButton->caption(), "Validate");
  EXPECT_EQ(pane(), Lines{selectedName() + "\t" +
                          candidates::functionAddressChar(watchingCandidate) + "\tFailed"});
}

TEST_F(CommandsTest, AFaultingCandidateFailsWithoutABoxAndTheBaselinePassesAfterIt) {
  form.ShowErrorDialogCheckBox->setChecked(true);
  for (TCompareStrFunction candidate : {misbehavingReadsNull, misbehavingUndefinedInstruction}) {
    CompareStrFunction = candidate;
    form.ValidateButton->click();
    EXPECT_EQ(form.ValidEdit->text(), "Failed");
    EXPECT_EQ(form.ValidEdit->color(), clRed);
    EXPECT_EQ(form.ValidateButton->caption(), "Validate");
  }
  EXPECT_EQ(testsupport::takeShownBoxes(), std::vector<ShownBox>{});

  // One that leaves the x87 stack full fails late, in the register tests.
  form.ShowErrorDialogCheckBox->setChecked(false);
  CompareStrFunction = misbehavingLeavesX87Full;
  form.ValidateButton->click();
  EXPECT_EQ(form.ValidEdit->text(), "Failed");

  form.FunctionSelectionRadioGroup->setItemIndex(0);  // CompareStrRTL
  form.ValidateButton->click();
  EXPECT_EQ(form.ValidEdit->text(), "Passed");
  EXPECT_EQ(form.ValidEdit->color(), clGreen);
  EXPECT_EQ(form.ValidateButton->caption(), "Validate");
  const std::string last = candidates::candidateTable()[68].shownName;
  EXPECT_EQ(pane(), (Lines{last + "\t0\tFailed", last + "\t0\tFailed", last + "\t0\tFailed",
                           std::string("CompareStrRTL\t") +
                               candidates::functionAddressChar(CompareStr) + "\tPassed"}));
}

// MMX without EMMS: the candidate alone decides, the same in every build.
// Validation fails it with a real box built on a clean x87 unit, and its
// benchmark line is the 9999 line, its last results shown all the same.
TEST_F(CommandsTest, AStackLeftFullFailsWithItsBoxAndScoresTheNines) {
  std::vector<std::string> texts;
  bool stackFullAtTheBox = false;
  ui::Application::instance().setMessagePresenter([&](const std::string& text, const std::string& caption) {
    stackFullAtTheBox = stackFullAtTheBox || platform::x87RegisterStackFull();
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.show();
    QCoreApplication::processEvents();
    texts.push_back(text);
  });
  form.ShowErrorDialogCheckBox->setChecked(true);
  CompareStrFunction = misbehavingLeavesX87Full;  // entry at remainder 0
  form.ValidateButton->click();
  testsupport::recordShownBoxes();
  EXPECT_EQ(form.ValidEdit->text(), "Failed");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("Function failed in Validate21 ", 0), 0u) << texts[0];
  EXPECT_FALSE(stackFullAtTheBox);

  form.ClearButton->click();
  ScriptedScores counter([](int, int sub) { return roundScoreTicks(sub); });
  form.J1Edit->setText("before");
  form.BenchmarkButton->click();
  EXPECT_EQ(pane(), Lines{selectedName() + "\t0\t9999\t9999\t9999\t9999"});
  EXPECT_NE(form.J1Edit->text(), "before");
  EXPECT_FALSE(platform::x87RegisterStackFull());
}

TEST_F(CommandsTest, AWrongResultShowsOneErrorBoxOnlyWhenTheBoxIsTicked) {
  CompareStrFunction = misbehavingReturnsAtOnce;  // entry at remainder 12
  form.ValidateButton->click();
  CompareStrFunction = misbehavingReturnsWrongSign;  // fails the second check of test 1
  form.ValidateButton->click();
  EXPECT_EQ(testsupport::takeShownBoxes(), std::vector<ShownBox>{});

  form.ShowErrorDialogCheckBox->setChecked(true);
  form.ValidateButton->click();
  const platform::ByteString A = platform::ByteString::fromBytes("A");
  const std::string result = std::to_string(-CompareStr(A.ref(), nullptr));
  EXPECT_EQ(testsupport::takeShownBoxes(),
            (std::vector<ShownBox>{
                {"Function failed in Validate1 String1: A String2: Result: " + result, "Error"}}));
  const std::string name = selectedName();
  EXPECT_EQ(pane(), (Lines{name + "\tC\tFailed", name + "\t0\tFailed", name + "\t0\tFailed"}));
  EXPECT_EQ(form.ValidEdit->color(), clRed);
}

// --- Benchmark ---

TEST_F(CommandsTest, BenchmarkLineHoldsTheThreeScoresTheirTotalAndTheLastResults) {
  ScriptedScores counter([](int, int sub) { return roundScoreTicks(sub); });
  countedCalls = 0;
  CompareStrFunction = countingCandidate;
  form.BenchmarkButton->click();

  EXPECT_EQ(pane(),
            Lines{selectedName() + "\t" + candidates::functionAddressChar(countingCandidate) +
                  "\t780\t94\t1140\t2014"});
  // The last two calls of sub-benchmark 3 are the last of the whole run.
  EXPECT_EQ(form.J1Edit->text(), std::to_string(countedCalls - 1));
  EXPECT_EQ(form.J2Edit->text(), std::to_string(countedCalls));
  EXPECT_EQ(form.J3Edit->text(), "0");
}

TEST_F(CommandsTest, AFaultingCandidateGivesTheNinesLine) {
  CompareStrFunction = misbehavingReadsNull;  // entry at remainder 0
  form.J1Edit->setText("before");
  form.BenchmarkButton->click();
  EXPECT_EQ(pane(), Lines{selectedName() + "\t0\t9999\t9999\t9999\t9999"});
  EXPECT_EQ(form.J1Edit->text(), "before");
}

// Loaded routines follow the 69 in the list. Before its first timing a
// loaded one is called on the timed pairs through the register check: one
// that loses EBX, where the timed loop keeps its own state, gets the 9999
// line without being timed; a sound one is timed as any entry.
TEST(LoadedEntries, FollowTheTableAndAreCheckedBeforeTheirFirstTiming) {
  testsupport::takeReportedErrors();
  const auto fixture = [](const char* name) { return std::string(TILTYARD_LOADED_FIXTURE_DIR) + "/lib" + name + ".so"; };
  const candidates::LoadedCandidates loaded =
      candidates::LoadedCandidates::load({fixture("c_example"), fixture("overwrites_ebx")});
  TMainForm form({}, &loaded);
  ui::RadioGroup& list = *form.FunctionSelectionRadioGroup;
  ASSERT_EQ(list.count(), static_cast<int>(candidates::kCandidateCount) + 8);
  EXPECT_EQ(list.itemText(68), candidates::candidateTable()[68].shownName);
  EXPECT_EQ(list.itemText(69), "CompareStr_EXA_Pas_1_a");
  EXPECT_EQ(list.itemText(76), "CompareStr_TST_Ebx_1_d");

  // The counter's script is one line's worth per timing: the sound routine
  // gets the round scores only if the other was never timed before it.
  ScriptedScores counter([](int, int sub) { return roundScoreTicks(sub); });
  for (int entry : {76, 69, 76}) {
    list.setItemIndex(entry);
    form.BenchmarkButton->click();
  }
  EXPECT_EQ(form.ReportRichEdit->lines(),
            (Lines{"CompareStr_EXA_Pas_1_a\t0\t780\t94\t1140\t2014", "CompareStr_TST_Ebx_1_d\tC\t9999\t9999\t9999\t9999",
                   "CompareStr_TST_Ebx_1_d\tC\t9999\t9999\t9999\t9999"}));
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{});
}

// The window's Validate of a loaded routine runs in the checking process:
// the verdict, the line with the reason, and the error dialog's box shown
// here with the text the child's ErrorTrap composed.
TEST(LoadedEntries, AreValidatedInTheCheckingProcessWithTheirReasonsAndBoxes) {
  testsupport::takeReportedErrors();
  testsupport::takeShownBoxes();
  const auto fixture = [](const char* name) { return std::string(TILTYARD_LOADED_FIXTURE_DIR) + "/lib" + name + ".so"; };
  const candidates::LoadedCandidates loaded = candidates::LoadedCandidates::load(
      {fixture("c_example"), fixture("sign_error"), fixture("broken_promises")});
  TMainForm form({}, &loaded);
  ui::RadioGroup& list = *form.FunctionSelectionRadioGroup;
  form.ShowErrorDialogCheckBox->setChecked(true);
  for (int entry : {69, 73, 78}) {
    list.setItemIndex(entry);
    form.ValidateButton->click();
  }
  EXPECT_EQ(form.ReportRichEdit->lines(),
            (Lines{"CompareStr_EXA_Pas_1_a\t0\tPassed", "CompareStr_TST_SignError_1_a\t0\tFailed\tValidate1 returned false",
                   "CompareStr_TST_Direction_1_b\t4\tFailed\tleft the direction flag set"}));
  EXPECT_EQ(form.ValidEdit->text(), "Failed");
  EXPECT_EQ(form.ValidEdit->color(), clRed);
  EXPECT_EQ(testsupport::takeShownBoxes(),
            (std::vector<ShownBox>{{"Function failed in Validate1 String1: A String2: Result: -1", "Error"}}));
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{});
}

TEST_F(CommandsTest, WithNothingSelectedBenchmarkRecordsAnUnnamedFailure) {
  ScriptedScores counter([](int, int sub) { return roundScoreTicks(sub); });
  form.FunctionSelectionRadioGroup->setItemIndex(-1);
  CompareStrFunction = misbehavingReturnsAtOnce;  // entry at remainder 12
  form.BenchmarkButton->click();
  EXPECT_EQ(pane(), Lines{"\tC\t9999\t9999\t9999\t9999"});
}

TEST_F(CommandsTest, BenchmarkSortsThePaneAndRefreshesBothSpreads) {
  form.FunctionSelectionRadioGroup->setItemIndex(1);
  const std::string a = "CompareStr_ZAR_Pas_11_a", b = "CompareStr_ZAR_Pas_11_b";
  putIn({bench(a, "9600"), bench(b, "9000")});
  form.AlignMaxSpreadBenchPercentageEdit->setText("old");
  CompareStrFunction = misbehavingReadsNull;  // the new line scores 9999
  form.BenchmarkButton->click();

  EXPECT_EQ(pane(), (Lines{bench(b, "9000"), bench(a, "9600"), a + "\t0\t9999\t9999\t9999\t9999"}));
  // Repeat spread: the two lines of _a, 399 on a mean of 9799.5.
  EXPECT_EQ(form.FunctionNameEdit->text(), a);
  EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->text(), shown("4.1"));
  EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->color(), clYellow);
  // Alignment spread, shown last: _b 9000 against _a 9999.
  EXPECT_EQ(form.AlignMaxSpreadBenchPercentageEdit->text(), shown("10.5"));
  EXPECT_EQ(form.AlignFunctionName1Edit->text(), b);
  EXPECT_EQ(form.AlignFunctionName2Edit->text(), a);
  EXPECT_EQ(form.Bench1Edit->text(), "9000");
  EXPECT_EQ(form.Bench2Edit->text(), "9999");
}

// --- The analyses on lines put into the pane ---

TEST_F(CommandsTest, RepeatSpreadColoursItsBox) {
  struct Case {
    const char* first;
    const char* second;
    const char* spread;
    ui::TColor colour;
  } cases[] = {{"1000", "1010", "1.0", clGreen}, {"1000", "1050", "4.9", clYellow},
               {"1000", "1060", "5.8", clRed},   {"1000", "1000", "0.0", clGreen},
               // 20 and 50 on a mean of 1000: exactly on the thresholds.
               {"990", "1010", "2.0", clGreen},  {"975", "1025", "5.0", clYellow}};
  for (const Case& c : cases) {
    form.ReportRichEdit->clear();
    putIn({bench("X_a", c.first), bench("Y_a", "1500"), bench("X_a", c.second)});
    MainFormTestAccess::BenchmarkTest(form);
    EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->text(), shown(c.spread)) << c.second;
    EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->color(), c.colour) << c.second;
    EXPECT_EQ(form.FunctionNameEdit->text(), "X_a");
    EXPECT_EQ(form.Bench1Edit->text(), c.first);
    EXPECT_EQ(form.Bench2Edit->text(), c.second);
  }

  // No pair of equal names: the boxes are emptied and the colour reset.
  form.ReportRichEdit->clear();
  putIn({bench("X_a", "1000"), bench("X_b", "1100")});
  MainFormTestAccess::BenchmarkTest(form);
  EXPECT_EQ(form.FunctionNameEdit->text(), "");
  EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->text(), "");
  EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->color(), clInfoBk);
  EXPECT_EQ(form.Bench1Edit->text(), "");
}

TEST_F(CommandsTest, AlignmentSpreadShowsTheWidestPairOfCopiesUpperLineFirst) {
  putIn({bench("X_b", "1100"), bench("X_a", "1000"), bench("Y_a", "5000"), bench("X_a", "1000")});
  form.MaxSpreadBenchPercentageEdit->setColor(clRed);
  MainFormTestAccess::AlignmentTest(form);
  EXPECT_EQ(form.AlignMaxSpreadBenchPercentageEdit->text(), shown("9.5"));
  EXPECT_EQ(form.AlignFunctionName1Edit->text(), "X_b");
  EXPECT_EQ(form.AlignFunctionName2Edit->text(), "X_a");
  EXPECT_EQ(form.Bench1Edit->text(), "1100");
  EXPECT_EQ(form.Bench2Edit->text(), "1000");
  EXPECT_EQ(form.MaxSpreadBenchPercentageEdit->color(), clRed);  // no colour changes

  // Equal copies have no spread to show: the boxes stay empty.
  form.ReportRichEdit->clear();
  putIn({bench("X_a", "1000"), bench("X_a", "1000")});
  MainFormTestAccess::AlignmentTest(form);
  for (ui::EditBox* box : {form.AlignMaxSpreadBenchPercentageEdit, form.AlignFunctionName1Edit,
                           form.AlignFunctionName2Edit, form.Bench1Edit, form.Bench2Edit})
    EXPECT_EQ(box->text(), "");
}

TEST_F(CommandsTest, OneLineLeavesEveryBoxOfBothAnalysesAlone) {
  putIn({bench("X_a", "1000")});
  for (ui::EditBox* box : {form.Bench1Edit, form.Bench2Edit, form.FunctionNameEdit,
                           form.MaxSpreadBenchPercentageEdit, form.AlignMaxSpreadBenchPercentageEdit,
                           form.AlignFunctionName1Edit, form.AlignFunctionName2Edit})
    box->setText("kept");
  MainFormTestAccess::BenchmarkTest(form);
  MainFormTestAccess::AlignmentTest(form);
  for (ui::EditBox* box : {form.Bench1Edit, form.FunctionNameEdit, form.AlignFunctionName2Edit})
    EXPECT_EQ(box->text(), "kept");
}

TEST_F(CommandsTest, APairOfZeroValuesEndsBenchmarkWithTheDefaultErrorReport) {
  putIn({"X_a\t4\t0", "X_a\t4\t0"});
  form.AlignFunctionName1Edit->setText("kept");
  CompareStrFunction = misbehavingReadsNull;
  userClick(form.BenchmarkButton);
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{"Invalid floating point operation"});
  EXPECT_EQ(pane().size(), 3u);
  EXPECT_EQ(form.AlignFunctionName1Edit->text(), "kept");  // AlignmentTest never ran
}

// --- Clean, clear and the statistics ---

TEST_F(CommandsTest, CleanKeepsTheBestLineOfEachCandidateSortedWithItsStatistics) {
  // Two runs without Clear, as the benchmark commands leave them: sorted.
  putIn({bench("B", "900"), bench("A", "950"), bench("B", "980"), bench("A", "1000"),
         bench("C", "1200"), bench("C", "1250")});
  userClick(form.CleanButton);
  EXPECT_EQ(pane(), (Lines{bench("B", "900"), bench("A", "950"), bench("C", "1200")}));
  EXPECT_EQ(form.MaxBenchEdit->text(), "1200");
  EXPECT_EQ(form.MinBenchEdit->text(), "900");
  EXPECT_EQ(form.SpreadBenchPercentageEdit->text(), shown("29.5"));
  EXPECT_EQ(form.SpreadBenchPercentageEdit->color(), clRed);
}

TEST_F(CommandsTest, StatisticsColourTheSpreadBox) {
  struct Case {
    Lines totals;
    const char* spread;
    ui::TColor colour;
  } cases[] = {{{"1000", "1010"}, "1.0", clGreen},
               {{"1000", "1020"}, "2.0", clYellow},
               {{"1000", "1040"}, "3.9", clRed},
               // 10 and 30 on a mean of 1000: exactly on the thresholds.
               {{"995", "1000", "1005"}, "1.0", clGreen},
               {{"985", "1000", "1015"}, "3.0", clYellow}};
  for (const Case& c : cases) {
    form.ReportRichEdit->clear();
    std::string name = "A";
    for (const std::string& total : c.totals) {
      putIn({bench(name, total)});
      ++name[0];
    }
    userClick(form.CleanButton);
    EXPECT_EQ(form.SpreadBenchPercentageEdit->text(), shown(c.spread)) << c.totals.back();
    EXPECT_EQ(form.SpreadBenchPercentageEdit->color(), c.colour) << c.totals.back();
  }
}

TEST_F(CommandsTest, CleanOnAnEmptyPaneRaisesAndChangesNothingWhileClearIsFine) {
  for (ui::EditBox* box : {form.MaxBenchEdit, form.MinBenchEdit, form.SpreadBenchPercentageEdit})
    box->setText("old");
  userClick(form.CleanButton);
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{"Invalid floating point operation"});
  for (ui::EditBox* box : {form.MaxBenchEdit, form.MinBenchEdit, form.SpreadBenchPercentageEdit})
    EXPECT_EQ(box->text(), "old");
  EXPECT_EQ(pane(), Lines{});

  userClick(form.ClearButton);
  putIn({bench("A", "1")});
  userClick(form.ClearButton);
  EXPECT_EQ(pane(), Lines{});
  EXPECT_EQ(form.MaxBenchEdit->text(), "old");
}

// --- Spread Test and its box ---

TEST_F(CommandsTest, SpreadTestAddsTwentyOneSortedLinesWithStatisticsAndRestoresTheCaption) {
  // Twenty runs whose timer fails at once (9999), then one real run of a
  // fast candidate: its line is appended last and must be sorted to the top.
  ScriptedScores counter([](int line, int sub) { return line < 20 ? 0 : roundScoreTicks(sub); });
  std::string captionWhileRunning;
  counter.onRead = [&] { captionWhileRunning = form.SpreadTestButton->caption(); };
  CompareStrFunction = misbehavingReturnsAtOnce;  // entry at remainder 12
  form.SpreadTestButton->setCaption("Try me");
  userClick(form.SpreadTestButton);

  EXPECT_EQ(captionWhileRunning, "Running");
  EXPECT_EQ(form.SpreadTestButton->caption(), "Try me");
  const std::string name = selectedName();
  Lines expected{name + "\tC\t780\t94\t1140\t2014"};
  expected.insert(expected.end(), 20, name + "\tC\t9999\t9999\t9999\t9999");
  EXPECT_EQ(pane(), expected);
  EXPECT_EQ(form.MaxBenchEdit->text(), "9999");
  EXPECT_EQ(form.MinBenchEdit->text(), "2014");
  // 7985 on a mean of (20 x 9999 + 2014) / 21.
  EXPECT_EQ(form.SpreadBenchPercentageEdit->text(), shown("83.0"));
  EXPECT_EQ(form.SpreadBenchPercentageEdit->color(), clRed);
}

TEST_F(CommandsTest, ClickingTheSpreadBoxCopiesItsText) {
  QGuiApplication::clipboard()->setText(QStringLiteral("nothing"));
  form.SpreadBenchPercentageEdit->setText(shown("2.5"));
  QTest::mouseClick(form.SpreadBenchPercentageEdit->widget(), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown("2.5"));
}

// --- Bench Test ---

TEST_F(CommandsTest, BenchTestGoesUpAndDownTheTableFourTimesAndEndsOnTheBaseline) {
  // Every reading fails, so each benchmark is one line of 9999s at once. The
  // sort and both analyses after each benchmark take time quadratic in the
  // pane's lines, so each reading moves the lines added so far out of the
  // pane into `added`, in their order.
  ScriptedScores counter([](int, int) { return std::int64_t{0}; });
  std::string captionWhileRunning;
  Lines added;
  counter.onRead = [&] {
    captionWhileRunning = form.BenchTestButton->caption();
    added.insert(added.end(), pane().begin(), pane().end());
    form.ReportRichEdit->clear();
  };
  form.FunctionSelectionRadioGroup->setItemIndex(5);
  userClick(form.BenchTestButton);
  added.insert(added.end(), pane().begin(), pane().end());

  auto nines = [](int entry) {
    return std::string(candidates::candidateTable()[entry].shownName) + "\t" +
           candidates::functionAddressChar(candidates::candidateTable()[entry].function) + "\t9999\t9999\t9999\t9999";
  };
  Lines expected;
  for (int R = 0; R <= 3; ++R) {
    for (int i = 0; i <= 68; ++i) expected.push_back(nines(i));
    expected.push_back(nines(R));
    for (int i = 68; i >= 0; --i) expected.push_back(nines(i));
  }
  ASSERT_EQ(added.size(), 556u);
  EXPECT_EQ(added, expected);
  EXPECT_EQ(captionWhileRunning, "Running");
  EXPECT_EQ(form.BenchTestButton->caption(), "Bench Test");
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(CompareStrFunction, CompareStr);
}

// --- Align Check ---

TEST_F(CommandsTest, AlignCheckPassesOnAFreshPaneAndEndsOnTheLastEntry) {
  form.AlignCheckEdit->setText("old");
  form.AlignCheckEdit->setColor(clRed);
  form.FunctionSelectionRadioGroup->setItemIndex(3);
  userClick(form.AlignCheckButton);

  EXPECT_EQ(form.AlignCheckEdit->text(), "");
  EXPECT_EQ(form.AlignCheckEdit->color(), clGreen);
  EXPECT_EQ(selected(), 68);
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[68].function);
  ASSERT_EQ(pane().size(), 69u);
  for (int i : {0, 1, 68})
    EXPECT_EQ(pane()[i],
              std::string(candidates::candidateTable()[i].shownName) + "\t" +
                  candidates::functionAddressChar(candidates::candidateTable()[i].function));
}

TEST_F(CommandsTest, AlignCheckFailsOnAGroupThatSharesADigitOrHasAFifthLine) {
  // The baseline benchmarked before: its group holds two lines of one digit.
  putIn({std::string("CompareStrRTL\t") + candidates::functionAddressChar(CompareStr)});
  userClick(form.AlignCheckButton);
  EXPECT_EQ(form.AlignCheckEdit->text(), "CompareStrRTL");
  EXPECT_EQ(form.AlignCheckEdit->color(), clRed);
  EXPECT_EQ(selected(), 68);  // the lines are added before the check

  // A fifth line of an algorithm, with a digit none of the copies has.
  std::string unused = "0123456789ABCDEF";
  for (int i = 1; i <= 4; ++i)
    std::erase(unused, candidates::functionAddressChar(candidates::candidateTable()[i].function));
  form.ReportRichEdit->clear();
  putIn({"CompareStr_ZAR_Pas_11_a\t" + unused.substr(0, 1)});
  userClick(form.AlignCheckButton);
  EXPECT_EQ(form.AlignCheckEdit->text(), "CompareStr_ZAR_Pas_11");
  EXPECT_EQ(form.AlignCheckEdit->color(), clRed);
}

// --- Save and print ---

class SaveAndPrintTest : public CommandsTest {
 protected:
  SaveAndPrintTest() {
    directory = std::filesystem::temp_directory_path() /
                ("tiltyard_commands_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
  }
  ~SaveAndPrintTest() override { std::filesystem::remove_all(directory); }

  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path directory;
};

TEST_F(SaveAndPrintTest, SaveOffersTheResultsFileAndWritesThePaneOnlyWhenConfirmed) {
  const std::string exe = ui::Application::instance().exeName();
  const Lines lines{bench("CompareStrRTL", "5000", '4'), "CompareStr_ZAR_Pas_11_a\tC\tPassed"};
  putIn(lines);
  std::string filter, initialDir, suggested;
  form.SaveDialog->setExecutor([&](ui::SaveDialog& dialog) {
    filter = dialog.filter();
    initialDir = dialog.initialDir();
    suggested = dialog.fileName();
    return false;
  });
  userClick(form.SaveReportSpeedButton);
  EXPECT_EQ(filter, "Text files (*.txt)|*.TXT");
  // The executable's folder where it is the user's own, else the folder
  // the report files are written to (the rule's cases: platform tests).
  const std::string exeFolder = exe.substr(0, exe.rfind('/'));
  EXPECT_EQ(initialDir, platform::folderIsUsersOwn(exeFolder) ? exeFolder : platform::currentFolder());
  EXPECT_EQ(suggested, MainFormTestAccess::FResultsFileName(form));
  EXPECT_NE(suggested, "");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(initialDir) / suggested));
  EXPECT_FALSE(std::filesystem::exists(suggested));
  EXPECT_EQ(pane(), lines);

  const std::filesystem::path chosen = directory / "mine";  // no extension added
  std::ofstream(chosen) << "old text that is longer than the report\n";
  form.SaveDialog->setExecutor([&](ui::SaveDialog& dialog) {
    dialog.setFileName(chosen.string());
    return true;
  });
  userClick(form.SaveReportSpeedButton);
  EXPECT_EQ(contents(chosen), lines[0] + "\r\n" + lines[1] + "\r\n");
  EXPECT_EQ(pane(), lines);
}

TEST_F(SaveAndPrintTest, TheDialogShowsTheFilterTheFolderAndTheSuggestedName) {
  struct Seen {
    bool found = false;
    Lines filterEntries;
    std::string directory, fileName;
  } seen;
  // Read the open dialog back, then cancel it as the user would.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen.found = true;
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
      for (int i = 0; i < types->count(); ++i) seen.filterEntries.push_back(types->itemText(i).toStdString());
    seen.directory = dialog->directory().absolutePath().toStdString();
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      seen.fileName = name->text().toStdString();
    dialog->reject();
  });
  putIn({bench("A", "1")});
  userClick(form.SaveReportSpeedButton);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.filterEntries, Lines{"Text files (*.txt)"});
  const std::string exe = ui::Application::instance().exeName();
  const std::filesystem::path exeFolder = std::filesystem::canonical(exe).parent_path();
  EXPECT_EQ(seen.directory, platform::folderIsUsersOwn(exeFolder.string())
                                ? exeFolder.string()
                                : std::filesystem::canonical(platform::currentFolder()).string());
  EXPECT_EQ(seen.fileName, MainFormTestAccess::FResultsFileName(form));
  EXPECT_EQ(pane(), Lines{bench("A", "1")});

  // A name typed without extension is used as typed.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->setDirectory(QString::fromStdString(directory.string()));
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->setText(QStringLiteral("typed"));
    static_cast<QDialog*>(dialog)->accept();  // the OK button
  });
  userClick(form.SaveReportSpeedButton);
  EXPECT_EQ(contents(directory / "typed"), bench("A", "1") + "\r\n");
}

TEST_F(SaveAndPrintTest, AFileThatCannotBeCreatedIsReported) {
  putIn({bench("A", "1")});
  const std::string path = (directory / "missing" / "report.txt").string();
  form.SaveDialog->setExecutor([&](ui::SaveDialog& dialog) {
    dialog.setFileName(path);
    return true;
  });
  userClick(form.SaveReportSpeedButton);
  const Lines errors = testsupport::takeReportedErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Cannot create file \"" + path + "\". ", 0), 0u) << errors[0];
  EXPECT_EQ(pane(), Lines{bench("A", "1")});
}

TEST_F(SaveAndPrintTest, PrintIsOneJobWithTheReportTitle) {
  const std::filesystem::path pdf = directory / "report.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  form.ReportRichEdit->setPrinter(&printer);
  putIn(Lines(3, bench("CompareStrRTL", "5000")));
  userClick(form.PrintSpeedButton);
  form.ReportRichEdit->setPrinter(nullptr);

  EXPECT_EQ(printer.docName().toStdString(), "Vantor CompareStr Challenge Report");
  const std::string document = contents(pdf);
  EXPECT_EQ(document.rfind("%PDF", 0), 0u);
  EXPECT_EQ(pane().size(), 3u);
}

TEST_F(SaveAndPrintTest, PrintWithoutAPrinterSaysSoAndChangesNothing) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  putIn({bench("A", "1")});
  userClick(form.PrintSpeedButton);
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{"There is no default printer"});
  EXPECT_EQ(pane(), Lines{bench("A", "1")});
}

// --- Errors escaping a command ---

TEST_F(CommandsTest, AnEscapingErrorIsReportedAndTheWindowStaysUsable) {
  const std::string status = "CompareStrRTL\t4\tPassed";
  putIn({status});
  form.Bench1Edit->setText("kept");
  CompareStrFunction = misbehavingReadsNull;
  const std::string nines = selectedName() + "\t0\t9999\t9999\t9999\t9999";

  userClick(form.BenchmarkButton);
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{"'Passed' is not a valid floating point value"});
  EXPECT_EQ(pane(), (Lines{status, nines}));
  EXPECT_EQ(form.Bench1Edit->text(), "kept");  // the analyses did not run

  // The caption a command changed stays when it ends early.
  userClick(form.SpreadTestButton);
  EXPECT_EQ(testsupport::takeReportedErrors(), Lines{"'Passed' is not a valid floating point value"});
  EXPECT_EQ(form.SpreadTestButton->caption(), "Running");
  EXPECT_EQ(pane().size(), 3u);

  userClick(form.ClearButton);
  putIn({bench("A", "1000"), bench("A", "1010")});
  userClick(form.CleanButton);
  EXPECT_EQ(pane(), Lines{bench("A", "1000")});
  EXPECT_EQ(form.MaxBenchEdit->text(), "1000");
}

}  // namespace
