// The leak check of the debug configuration on the tool's window: a leak
// planted in a command that runs through the toolkit's event dispatch is
// reported and fails the run, whatever allocated it; the same run without
// a planted leak ends clean. (The batch runs of the other end-to-end tests
// end clean as well: their exit code counts.)
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/program_run.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct PlantedLeak {
  const char* kind;
  const char* reported;  // a line of the leak report
};

void PrintTo(const PlantedLeak& c, std::ostream* out) { *out << c.kind; }

class LeakCheck : public ::testing::TestWithParam<PlantedLeak> {
 protected:
  // Runs the window with the planted leak; returns the exit code.
  int run(const std::string& kind) {
    RunOptions options;
    options.executable = TILTYARD_PLANTED_LEAK_PROGRAM;
    options.arguments = {kind};
    options.directory = directory.path();
    options.stderrPath = directory.path() + ".stderr";
    const int code = runProgram(options, 300s);
    report = readFile(options.stderrPath);
    std::remove(options.stderrPath.c_str());
    return code;
  }

  TemporaryDirectory directory;
  std::string report;
};

TEST_P(LeakCheck, PlantedLeakIsReportedAndFailsTheRun) {
  const PlantedLeak& c = GetParam();
  const int code = run(c.kind);
  EXPECT_NE(code, 0) << report;
  EXPECT_LT(code, 126) << "did not run or was killed: " << code;
  EXPECT_NE(report.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << report;
  EXPECT_NE(report.find(c.reported), std::string::npos) << report;
  // The report names where the leak was made.
  EXPECT_NE(report.find("plantLeak"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Window, LeakCheck,
    ::testing::Values(PlantedLeak{"array", "Direct leak of 4096 byte(s) in 1 object(s)"},
                      PlantedLeak{"string", "Indirect leak of 3001 byte(s) in 1 object(s)"},
                      PlantedLeak{"vector", "Indirect leak of 4000 byte(s) in 1 object(s)"},
                      PlantedLeak{"malloc", "Direct leak of 2500 byte(s) in 1 object(s)"},
                      // The object and its private part point at each other: both are
                      // indirect leaks.
                      PlantedLeak{"qobject", "Indirect leak of 8 byte(s) in 1 object(s)"}),
    [](const ::testing::TestParamInfo<PlantedLeak>& info) { return std::string(info.param.kind); });

TEST_F(LeakCheck, WindowWithoutAPlantedLeakEndsClean) {
  EXPECT_EQ(run("none"), 0) << report;
  EXPECT_EQ(report.find("LeakSanitizer"), std::string::npos) << report;
}

}  // namespace
}  // namespace e2e
