// Started with a parameter that is no switch on the offscreen platform: the
// window posts the command-line message to itself, runs nothing, and ends
// with exit code 0, since nobody could see or close it.
#include <gtest/gtest.h>

#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "tests/ui/app_environment.h"
#include "tests/workbench/posted_message_recorder.h"
#include "ui/application.h"
#include "workbench/MainUnit.h"
#include "workbench/command_line.h"
#include "workbench/program_options.h"

namespace {

TEST(CommandLine, ParameterThatIsNoSwitchEndsTheUnseenWindowWithoutRunning) {
  ui::Application& application = ui::Application::instance();
  ASSERT_TRUE(application.offscreen());
  PostedMessageRecorder recorder;
  // The parameters command_line_main.cpp starts the program with.
  TMainForm form(workbench::parseProgramOptions({"report"}));
  form.show();
  EXPECT_TRUE(recorder.messages.empty());  // posted, not yet delivered
  testing::internal::CaptureStderr();
  application.processMessages();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), workbench::unseenWindowLine());
  EXPECT_EQ(recorder.messages, std::vector<unsigned>{WM_POSTPROCESSING});

  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(application.run(form), 0);
  EXPECT_EQ(form.ReportRichEdit->lineCount(), 0);
  EXPECT_EQ(form.ValidEdit->text(), "");
  EXPECT_EQ(form.FunctionSelectionRadioGroup->itemIndex(), 68);
  EXPECT_EQ(CompareStrFunction, candidates::candidateTable()[68].function);
  EXPECT_TRUE(testsupport::takeReportedErrors().empty());
}

}  // namespace
