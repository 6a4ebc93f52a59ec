// Started with a parameter that is no switch: the window posts the
// command-line message to itself, runs nothing and stays open.
#include <gtest/gtest.h>

#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "tests/ui/app_environment.h"
#include "tests/workbench/posted_message_recorder.h"
#include "ui/application.h"
#include "workbench/MainUnit.h"

namespace {

TEST(CommandLine, ParameterThatIsNoSwitchLeavesTheWindowOpen) {
  PostedMessageRecorder recorder;
  TMainForm form;
  form.show();
  EXPECT_TRUE(recorder.messages.empty());  // posted, not yet delivered
  ui::Application::instance().processMessages();
  EXPECT_EQ(recorder.messages, std::vector<unsigned>{WM_POSTPROCESSING});

  EXPECT_TRUE(form.visible());
  EXPECT_FALSE(ui::Application::instance().terminated());
  EXPECT_EQ(form.ReportRichEdit->lineCount(), 0);
  EXPECT_EQ(form.ValidEdit->text(), "");
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 68);
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[68].function);
  EXPECT_TRUE(testsupport::takeReportedErrors().empty());
}

}  // namespace
