// The main window right after start-up, the candidate selection, clearing
// the edit boxes and the end of the window.
#include "workbench/MainUnit.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "benchmark/data_sets.h"
#include "platform/exception.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_loader.h"
#include "candidates/candidate_table.h"
#include "tests/ui/app_environment.h"
#include "tests/workbench/main_form_test_access.h"
#include "tests/workbench/posted_message_recorder.h"
#include "ui/application.h"
#include "ui/pane_lines.h"

namespace {

// Builds the real main window in each test and drives it through its controls, simulated keys and
// mouse clicks, then compares the controls with the globals MainForm and CompareStrFunction. The
// selection tests share one rule: the marked index and the active function must agree with the
// same row of the candidate table. Private members are reached through MainFormTestAccess, and the
// fixture fails a test that leaves a reported error behind. The helper here finds the edit boxes
// by walking the form's component list, so a box added to the form is picked up without a change
// to the tests.
std::vector<ui::EditBox*> editBoxes(const TMainForm& form) {
  std::vector<ui::EditBox*> boxes;
  for (std::size_t i = 0; i < form.componentCount(); ++i)
    if (auto* box = dynamic_cast<ui::EditBox*>(form.component(i))) boxes.push_back(box);
  return boxes;
}

// Every entry of the list has the width its mark and whole name need, and
// the list the room for all of them.
void expectWholeNamesInTheList(const TMainForm& form) {
  EXPECT_EQ(form.FunctionSelectionRadioGroup->overflow(), 0);
  for (const QRadioButton* item : form.FunctionSelectionRadioGroup->widget()->findChildren<QRadioButton*>())
    if (item->isVisibleTo(form.widget()))
      EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
}

// Where each field of a line starts in the pane (pixels from the lines'
// left edge) and how wide it is.
struct Placed {
  double x, width;
};
std::vector<Placed> fieldsOf(const ui::RichEdit& pane, const std::string& line) {
  std::vector<Placed> fields;
  ui::layOutLine(line, pane.tabStops(), pane.pixelsPerPoint(), [&](double x, const std::string& piece) {
    fields.push_back({x, pane.textWidth(piece)});
    return fields.back().width;
  });
  return fields;
}

// Function, Align, Sub 1, Sub 2, Sub 3, Bench.
std::vector<ui::Label*> headings(const TMainForm& form) {
  return {form.Label3, form.Label9, form.Label4, form.Label5, form.Label6, form.Label7};
}

// Each field starts where its heading does, ends before the next field
// starts, and with its heading shown where the field is in view.
void expectUnderTheirHeadings(const TMainForm& form, const std::string& line) {
  const ui::RichEdit& pane = *form.ReportRichEdit;
  const std::vector<Placed> fields = fieldsOf(pane, line);
  const auto all = headings(form);
  ASSERT_EQ(fields.size(), all.size()) << line;
  const int textLeft = pane.bounds().left + pane.textLeft() - pane.sidewaysOffset();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_NEAR(all[i]->bounds().left, textLeft + fields[i].x, 1.0) << line << " field " << i;
    if (i + 1 < fields.size()) EXPECT_LT(fields[i].x + fields[i].width, fields[i + 1].x) << line << " field " << i;
    const bool inView = fields[i].x >= pane.sidewaysOffset() &&
                        fields[i].x + fields[i].width <= pane.sidewaysOffset() + pane.textViewWidth();
    if (inView) EXPECT_TRUE(all[i]->visible()) << line << " field " << i;
  }
}

// The constructor takes and drops whatever errors were reported before, so that the check in the
// destructor counts only those of the test itself. A test that expects a reported error has to
// take it before it ends.
class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() { testsupport::takeReportedErrors(); }
  ~MainFormTest() override { EXPECT_TRUE(testsupport::takeReportedErrors().empty()); }
};

TEST_F(MainFormTest, StartUpLeavesEverythingEmptyAndTheLastEntryActive) {
  CompareStrFunction = nullptr;
  PostedMessageRecorder recorder;
  TMainForm form;
  EXPECT_EQ(MainForm, &form);

  const auto boxes = editBoxes(form);
  ASSERT_EQ(boxes.size(), 15u);
  for (ui::EditBox* box : boxes) EXPECT_EQ(box->text(), "");
  EXPECT_EQ(form.ReportRichEdit->lineCount(), 0);
  EXPECT_EQ(form.ReportRichEdit->tabStops().size(), 5u);  // where they stand: below

  EXPECT_EQ(form.FunctionSelectionRadioGroup->count(), 69);
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 68);
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemText(68),
            candidates::candidateTable()[68].shownName);
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[68].function);

  EXPECT_EQ(SubBench1StringArray.size(), SUBBENCH1STRARRAYSIZE);
  EXPECT_EQ(SubBench2StringArray.size(), SUBBENCH2STRARRAYSIZE);
  EXPECT_EQ(SubBench3StringArray.size(), SUBBENCH3STRARRAYSIZE);

  // The hidden result boxes stay hidden; the others show.
  for (ui::EditBox* box : {form.J1Edit, form.J2Edit, form.J3Edit}) {
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(box->color(), clSkyBlue);
  }
  EXPECT_TRUE(form.ValidEdit->visible());

  // Without parameters nothing is posted.
  ui::Application::instance().processMessages();
  EXPECT_TRUE(recorder.messages.empty());
}

// Every name of the table, the longest included, leaves its digit under
// "Align", each score under its heading and the total in view.
TEST_F(MainFormTest, EachFigureOfEveryEntrysLineStandsUnderItsHeading) {
  TMainForm form;
  form.show();
  const ui::RichEdit& pane = *form.ReportRichEdit;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable()) {
    const std::string line = std::string(entry.shownName) + "\tC\t9999\t9999\t9999\t99999";
    expectUnderTheirHeadings(form, line);
    const std::vector<Placed> fields = fieldsOf(pane, line);
    EXPECT_LE(fields.back().x + fields.back().width, pane.textViewWidth()) << line;
    EXPECT_NEAR(fieldsOf(pane, std::string(entry.shownName) + "\tC\tPassed")[2].x, fields[2].x, 0.01);
  }
  for (ui::Label* heading : headings(form)) EXPECT_TRUE(heading->visible()) << heading->caption();
  expectWholeNamesInTheList(form);
  EXPECT_EQ(form.widget()->width(), 1066);  // the classic size, where the names fit it
}

// A loaded name longer than the table's moves the columns past it; where
// the line no longer fits, the pane scrolls sideways and the headings go
// with it.
TEST_F(MainFormTest, ALongLoadedNameMovesTheColumnsAndTheHeadingsScrollWithThePane) {
  const candidates::LoadedCandidates loaded =
      candidates::LoadedCandidates::load({std::string(TILTYARD_LOADED_FIXTURE_DIR) + "/liblong_name.so"});
  TMainForm form({}, &loaded);
  form.show();
  ui::RichEdit& pane = *form.ReportRichEdit;
  const std::string name = form.FunctionSelectionRadioGroup->itemText(69);
  ASSERT_EQ(name, "CompareStr_WWWWWWWW_Widest_1_a");
  const std::string line = name + "\t4\t9999\t9999\t9999\t99999";
  pane.addLine(line);
  pane.addLine("CompareStrRTL\t4\t95\t80\t91\t266");
  expectUnderTheirHeadings(form, line);
  ASSERT_GT(pane.widestLine(), pane.textViewWidth());  // the fixture's name is long enough
  EXPECT_FALSE(form.Label7->visible());                 // the total is out of view

  QTest::keyClick(pane.widget(), Qt::Key_End);  // to the lines' right end
  EXPECT_GT(pane.sidewaysOffset(), 0);
  expectUnderTheirHeadings(form, line);
  EXPECT_TRUE(form.Label7->visible());
  EXPECT_FALSE(form.Label3->visible());  // "Function" would stand left of the pane
  QTest::keyClick(pane.widget(), Qt::Key_Home);
  EXPECT_EQ(pane.sidewaysOffset(), 0);
  EXPECT_TRUE(form.Label3->visible());

  // The list is widened for the long name, and the window with it; the
  // pane and the right column keep their places beside it.
  expectWholeNamesInTheList(form);
  EXPECT_GT(form.widget()->width(), 1066);
  const ui::Control::Bounds list = form.FunctionSelectionRadioGroup->bounds();
  EXPECT_LE(list.left + list.width, pane.bounds().left);
  EXPECT_LE(pane.bounds().left + pane.bounds().width, form.Bench1Edit->bounds().left);
  EXPECT_EQ(form.Bench1Edit->bounds().left + form.Bench1Edit->bounds().width + 8, form.widget()->width());
}

TEST_F(MainFormTest, SelectingAnEntryMakesItsFunctionActive) {
  TMainForm form;
  // The form starts on 68, so each index here differs from the one before it and every step is a
  // real change; 0 and 68 are the two ends of the list.
  for (int index : {0, 29, 68, 1}) {
    form.FunctionSelectionRadioGroup->setItemIndex(index);
    EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[index].function) << index;
  }
  // Ties the table to a known function, as the loop above only compares the table with itself.
  EXPECT_EQ(candidates::candidateTable()[0].function, &CompareStr);
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemText(29), "CompareStr_YEB_IA32_17_a");

  // A click in the list does the same.
  form.show();
  // Relies on the buttons being found in the order of the entries, so that buttons[40] belongs to
  // entry 40.
  const auto buttons = form.FunctionSelectionRadioGroup->widget()->findChildren<QRadioButton*>();
  QTest::mouseClick(buttons[40], Qt::LeftButton);
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 40);
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[40].function);
}

TEST_F(MainFormTest, ArrowKeysInTheListMakeTheirEntryActive) {
  TMainForm form;
  QWidget* list = form.FunctionSelectionRadioGroup->widget();
  // Each step starts where the last one ended, beginning at 68: Up gives 67, Left 66, Home 0, and
  // so on. The final Down on entry 68 stays there, so the list does not wrap round.
  const std::pair<Qt::Key, int> steps[] = {
      {Qt::Key_Up, 67}, {Qt::Key_Left, 66}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1},
      {Qt::Key_Right, 2}, {Qt::Key_End, 68}, {Qt::Key_Down, 68},
  };
  for (const auto& [key, index] : steps) {
    QTest::keyClick(list, key);
    EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), index);
    EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[index].function) << index;
  }
}

TEST_F(MainFormTest, TabWalksTheScreenColumnByColumnWithTheListAsOneStop) {
  TMainForm form;
  form.show();
  // The order is the rule under test, so a control moved or added on the form needs its place here
  // as well. The list of 69 entries appears once: Tab leaves it instead of walking its buttons.
  const std::vector<ui::Control*> expected = {
      form.ValidEdit, form.ValidateButton, form.BenchmarkButton, form.MaxBenchEdit, form.MinBenchEdit,
      form.SpreadBenchPercentageEdit, form.SpreadTestButton,
      form.FunctionSelectionRadioGroup, form.ShowErrorDialogCheckBox,
      form.ReportRichEdit, form.ClearButton, form.CleanButton, form.ValidateAllButton,
      form.BenchmarkAllButton,
      form.Bench1Edit, form.Bench2Edit, form.FunctionNameEdit, form.MaxSpreadBenchPercentageEdit,
      form.AlignMaxSpreadBenchPercentageEdit, form.AlignFunctionName1Edit, form.AlignFunctionName2Edit,
      form.BenchTestButton, form.AlignCheckButton, form.AlignCheckEdit, form.CloseBitBtn,
      form.ValidEdit,  // and round again
  };
  // Focus starts on the last stop, so the first Tab has to wrap round to ValidEdit.
  form.CloseBitBtn->widget()->setFocus(Qt::TabFocusReason);
  for (ui::Control* control : expected) {
    // The key goes to whichever widget has the focus now, as a real key press would. One wrong
    // stop therefore shifts the steps after it, and the first failure is the one to read.
    QTest::keyClick(form.widget()->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.widget()->focusWidget(), control->widget())
        << "expected " << control->widget()->metaObject()->className() << " at "
        << control->widget()->x() << "," << control->widget()->y();
  }
  // Shift+Tab walks back.
  QTest::keyClick(form.widget()->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  // The loop ended on ValidEdit, so one step back crosses the wrap in the other direction.
  EXPECT_EQ(form.widget()->focusWidget(), form.CloseBitBtn->widget());
}

TEST_F(MainFormTest, ThePanesLinesGoToTheClipboardWithCtrlAAndCtrlC) {
  TMainForm form;
  form.show();
  form.ReportRichEdit->addLine("CompareStr_YEB_IA32_12_b\t8\t80\t77\t94\t251");
  form.ReportRichEdit->addLine("CompareStrRTL\t4\t95\t80\t91\t266");
  // Cleared first, so that text left on the clipboard by something else cannot satisfy the check.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form.ReportRichEdit->widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form.ReportRichEdit->widget(), Qt::Key_C, Qt::ControlModifier);
  // The tabs between the fields survive the copy, and the last line ends with a line break too.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "CompareStr_YEB_IA32_12_b\t8\t80\t77\t94\t251\nCompareStrRTL\t4\t95\t80\t91\t266\n");

  // One line chosen with the mouse.
  QWidget* viewport = static_cast<QAbstractScrollArea*>(form.ReportRichEdit->widget())->viewport();
  // A scroll area receives its mouse events on the viewport. One and a half line heights down is
  // the middle of the second line: with a spacing of 16 the click lands at 24, between 16 and 32.
  // The click alone selects the full line, as the copy below shows.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->fontMetrics().lineSpacing() * 3 / 2));
  QTest::keyClick(form.ReportRichEdit->widget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "CompareStrRTL\t4\t95\t80\t91\t266\n");
}

TEST_F(MainFormTest, TheToolStripPicturesSayWhatTheyDo) {
  TMainForm form;
  EXPECT_EQ(form.SaveReportSpeedButton->hint(), "Save report");
  EXPECT_EQ(form.PrintSpeedButton->hint(), "Print report");
  // The hint must also arrive at the Qt widget, which is what shows it to the user.
  EXPECT_EQ(form.SaveReportSpeedButton->widget()->toolTip(), QStringLiteral("Save report"));
  EXPECT_EQ(form.PrintSpeedButton->widget()->toolTip(), QStringLiteral("Print report"));
}

TEST_F(MainFormTest, NothingSelectedIsAnInvalidFunctionNumber) {
  TMainForm form;
  form.FunctionSelectionRadioGroup->setItemIndex(5);
  form.FunctionSelectionRadioGroup->setItemIndex(-1);  // unmarks, runs no handler
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[5].function);
  try {
    // Setting the index to -1 runs no handler, so the test calls it directly, and the exception
    // comes straight to the catch below.
    form.FunctionSelectionRadioGroupClick(nullptr);
    FAIL() << "no error";
  } catch (const platform::Exception& error) {
    EXPECT_STREQ(error.what(), "Invalid function number");
  }
  // The failed call must leave the active function alone: entry 5 is still in force although
  // nothing is marked.
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[5].function);
}

TEST_F(MainFormTest, ClearAllEditBoxesTouchesTheFifteenEditBoxesOnly) {
  TMainForm form;
  for (ui::EditBox* box : editBoxes(form)) {
    // A fresh form has empty boxes already, so each one gets a text and a colour first. The colour
    // is there to show that clearing removes the text and nothing else.
    box->setText("old");
    box->setColor(clRed);
  }
  // From here on, controls that are not edit boxes get values other than their starting ones, so
  // that a reset of any of them would show below.
  form.ReportRichEdit->addLine("CompareStrRTL\t4\tPassed");
  form.ShowErrorDialogCheckBox->setChecked(true);
  form.FunctionSelectionRadioGroup->setItemIndex(3);
  form.ValidateButton->setCaption("Running");

  MainFormTestAccess::ClearAllEditBoxes(form);

  for (ui::EditBox* box : editBoxes(form)) {
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(box->color(), clRed);
  }
  EXPECT_EQ(form.ReportRichEdit->lines(), std::vector<std::string>{"CompareStrRTL\t4\tPassed"});
  EXPECT_TRUE(form.ShowErrorDialogCheckBox->checked());
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 3);
  EXPECT_EQ(form.ValidateButton->caption(), "Running");
}

TEST_F(MainFormTest, DestroyingTheWindowFreesTheResultList) {
  // Held by pointer so that the test chooses the moment of destruction and can look at the globals
  // afterwards.
  auto form = std::make_unique<TMainForm>();
  form->FormDestroy(nullptr);
  // Has to be read before the reset below, as the list is a member of the form.
  EXPECT_TRUE(MainFormTestAccess::FResultList(*form).empty());
  form.reset();  // runs FormDestroy again on the emptied list
  EXPECT_EQ(MainForm, nullptr);
  // The string arrays are globals and not members of the form, so they are checked after this call
  // and not after the window's end.
  FinalizeMainUnit();
  EXPECT_TRUE(SubBench1StringArray.empty());
  EXPECT_TRUE(SubBench2StringArray.empty());
  EXPECT_TRUE(SubBench3StringArray.empty());
}

}  // namespace
