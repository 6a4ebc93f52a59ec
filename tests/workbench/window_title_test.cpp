// The window title for whole recorded processors, from the texts their
// identification gives.
#include "workbench/window_title.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sysinfo/recorded_processors.h"

namespace {

TEST(WindowTitle, NamesTheCompilerSettingsTargetAndDetailsOfEachRecordedProcessor) {
  for (const testsupport::RecordedCase& c : testsupport::kRecorded) {
    EXPECT_EQ(workbench::windowTitle("Challenge", "GCC", "R- Q- O+", c.target, c.details),
              std::string("Challenge   (GCC with R- Q- O+) (") + c.target + " : " + c.details + ")")
        << c.file;
  }
}

}  // namespace
