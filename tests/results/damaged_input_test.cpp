// What a new machine's files can look like after a crash, a rename or a bad
// edit: the sound parts are used, the rest is named with its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/results/report_fixture.h"
#include "tests/results/results_run.h"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

const std::string kCpu = cpuText("AMD EPYC 7B13");

std::string goodBlock() {
  return benchmarkBlock(kCpu, {{"CompareStrRTL", '4', {100, 100, 100}}, {"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}}});
}

TEST(ResultsProgramDamagedInput, ZeroBytesAfterAGoodBlockCostOnlyTheirLine) {
  e2e::TemporaryDirectory directory;
  // A good block (5 lines), then what a crash leaves.
  e2e::writeFile(directory.file("CompareStr_2.9.4_Benchmark_M1.txt"), goodBlock() + std::string(4096, '\0'));
  const ProgramOutput run = runResults(directory.path(), {"--format", "csv", "."});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("CompareStr_ZAR_Pas_11"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("CompareStr_2.9.4_Benchmark_M1.txt: line 6 holds zero bytes"), std::string::npos) << run.err;
}

TEST(ResultsProgramDamagedInput, ALineOfZerosIsWarnedAboutAndLeftOut) {
  e2e::TemporaryDirectory directory;
  e2e::writeFile(directory.file("CompareStr_2.9.4_Benchmark_M1.txt"),
                 benchmarkBlock(kCpu, {{"CompareStrRTL", '4', {100, 100, 100}},
                                       {"CompareStr_ZAR_Pas_11_a", 'C', {50, 50, 50}},
                                       {"CompareStr_YEB_IA32_17_a", 'C', {0, 0, 0}}}));
  const ProgramOutput run = runResults(directory.path(), {"--format", "csv", "."});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("CompareStr_YEB_IA32_17"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("CompareStr_2.9.4_Benchmark_M1.txt:5: total is 0"), std::string::npos) << run.err;
}

TEST(ResultsProgramDamagedInput, AFolderThatGivesNothingNamesWhatItPassedOver) {
  e2e::TemporaryDirectory directory;
  fs::create_directories(directory.file("epyc"));
  e2e::writeFile(directory.file("epyc/epyc-run.txt"), goodBlock());
  e2e::writeFile(directory.file("epyc/chart.svg"), "<svg/>");
  const ProgramOutput run = runResults(directory.path(), {"epyc"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("epyc/epyc-run.txt: passed over: the name is not CompareStr_<version>_"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("epyc/chart.svg: passed over: not a report file"), std::string::npos) << run.err;
  // Named itself, the file is read.
  const ProgramOutput named = runResults(directory.path(), {"epyc/epyc-run.txt"});
  EXPECT_EQ(named.exitCode, 0) << named.err;
  // A folder that gives a machine keeps quiet about the rest.
  e2e::writeFile(directory.file("epyc/CompareStr_2.9.4_Benchmark_M1.txt"), goodBlock());
  const ProgramOutput used = runResults(directory.path(), {"epyc"});
  EXPECT_EQ(used.exitCode, 0) << used.err;
  EXPECT_EQ(used.err.find("passed over"), std::string::npos) << used.err;
}

}  // namespace
