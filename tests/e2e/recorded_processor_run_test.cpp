// The whole program on recorded processors: tiltyard_replayed (the same
// entry and libraries as tiltyard, answering CPUID from a recording). The
// report files it deletes and writes carry the processor's tag in their
// names, and the second header line its clock, measured across a stall.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "tests/e2e/program_run.h"
#include "tests/e2e/report_checks.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The recording, with a stall added, as a file beside the run's directory,
// named to the program by the environment its runs inherit.
class ReplayedRun : public ::testing::Test {
 protected:
  void replay(const std::string& name, unsigned stallMs = 0) {
    writeFile(recordingPath(), readFile(std::string(TILTYARD_RECORDED_PROCESSORS) + "/" + name +
                                        ".txt") +
                                   "stall " + std::to_string(stallMs) + "\n");
    ASSERT_EQ(::setenv("TILTYARD_REPLAYED_PROCESSOR", recordingPath().c_str(), 1), 0);
  }
  RunOptions options(std::vector<std::string> arguments) const {
    RunOptions run;
    run.executable = TILTYARD_REPLAYED_PROGRAM;
    run.arguments = std::move(arguments);
    run.directory = directory.path();
    run.stderrPath = directory.path() + ".stderr";
    return run;
  }
  std::string errors() const { return readFile(directory.path() + ".stderr"); }
  std::string recordingPath() const { return directory.path() + ".cpuid"; }
  void TearDown() override {
    std::remove(recordingPath().c_str());
    std::remove((directory.path() + ".stderr").c_str());
  }
  static std::string reportName(const std::string& kind, const std::string& tag) {
    return "CompareStr_" + programVersion() + "_" + kind + "_" + tag + ".txt";
  }

  TemporaryDirectory directory;
};

struct TagCase {
  const char* recording;
  const char* tag;
  const char* notTag;  // what the processor must not be taken for
};

void PrintTo(const TagCase& c, std::ostream* out) { *out << c.recording; }

class ReplayedTag : public ReplayedRun, public ::testing::WithParamInterface<TagCase> {};

// C deletes this processor's two report files: the ones named with its tag,
// and only those. On the offscreen platform the run then ends by itself.
TEST_P(ReplayedTag, ClearDeletesTheReportFilesOfTheTag) {
  const TagCase& c = GetParam();
  replay(c.recording);
  const std::vector<std::string> own = {reportName("Benchmark", c.tag), reportName("Validation", c.tag)};
  const std::string other = reportName("Validation", c.notTag);
  for (const std::string& name : own) writeFile(directory.file(name), "old\r\n");
  writeFile(directory.file(other), "old\r\n");

  ASSERT_EQ(runProgram(options({"-C"}), 60s), 0) << errors();
  EXPECT_EQ(directory.entries(), std::vector<std::string>{other}) << errors();
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, ReplayedTag,
    ::testing::Values(
        // Base model 14 with extended model 9, and base model 13 with 3:
        // later cores, the generic target with vendor, family and model.
        TagCase{"core-i7-8700", "Blended_SSE2_Intel_F6_M14", "Yonah"},
        TagCase{"core-i5-5200u", "Blended_SSE2_Intel_F6_M13", "Dothan"},
        TagCase{"pentium4-ht", "Northwood", "Blended_SSE2_Intel_F15_M2"},
        TagCase{"athlon64-x2", "AMD_64X2", "AMD_64"},
        TagCase{"xeon-kvm", "Blended_SSE2_Intel_F6_M5", "Blended_SSE2_Intel_F6_M85"}),
    [](const ::testing::TestParamInfo<TagCase>& info) {
      std::string name = info.param.recording;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// An 11-second stall inside the quarter-second measurement: the product of
// ticks and counter rate is far past 64 bits, and the clock is still right.
TEST_F(ReplayedRun, ClockInTheHeaderIsRightAfterAStall) {
  replay("pentium4-ht", 11000);
  ASSERT_EQ(runProgram(options({"-C", "-V"}), 600s), 0) << errors();

  const std::string name = reportName("Validation", "Northwood");
  ASSERT_EQ(directory.entries(), (std::vector<std::string>{recordFileName(name), name}));
  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(name))));
  ASSERT_EQ(blocks.size(), 1u);
  // The counts that follow depend on how many processors this machine lets
  // the probe threads use; the description up to the clock does not.
  EXPECT_NE(blocks[0].header2.find(" CPU :\"Intel(R) Pentium(R) 4 CPU 3.06GHz (GenuineIntel, type 0, "
                                   "family 00F, model 02, stepping 9), 3066.0 MHz"),
            std::string::npos)
      << blocks[0].header2;
  EXPECT_EQ(blocks[0].lines.size(), 69u);
}

}  // namespace
}  // namespace e2e
