// The binary started with its switches in a directory of its own: what it
// deletes, what it writes, how it ends, and what it says on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "candidates/candidate_table.h"
#include "tests/candidates/placement_table.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/report_checks.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Start-up and one validation of every entry take about half a minute in
// the plain build; the checking heap of the debug build is slower.
constexpr std::chrono::seconds kValidateLimit = 300s;

// Waits until the program has handled its start-up and sits idle in the
// message loop: less than a tenth of a second of processor time in one
// second, in two seconds running, looked at from one second after the
// start on (start-up posts and handles its message well within that). A
// batch run it should not have started keeps a processor busy for many
// seconds.
bool becomesIdle(RunningProgram& program, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::this_thread::sleep_for(1s);
  int idleSeconds = 0;
  while (program.running() && std::chrono::steady_clock::now() < deadline) {
    const double before = program.cpuSeconds();
    std::this_thread::sleep_for(1s);
    idleSeconds = program.cpuSeconds() - before < 0.1 ? idleSeconds + 1 : 0;
    if (idleSeconds == 2) return true;
  }
  return false;
}

void expectValidationLinesOfEveryEntry(const RunBlock& block) {
  ASSERT_EQ(block.lines.size(), candidates::kCandidateCount);
  for (std::size_t i = 0; i < candidates::kCandidateCount; ++i) {
    const std::vector<std::string> f = fields(block.lines[i]);
    ASSERT_EQ(f.size(), 3u) << block.lines[i];
    EXPECT_EQ(f[0], candidates::candidateTable()[i].shownName);
    EXPECT_EQ(f[1], std::string(1, testsupport::kPlacement[i])) << f[0];
    EXPECT_EQ(f[2], "Passed") << f[0];
  }
}

class CommandLineRun : public ::testing::Test {
 protected:
  TemporaryDirectory directory;
  const std::string validationName = reportFileName("Validation");
  const std::string benchmarkName = reportFileName("Benchmark");
  const std::string resultsName = reportFileName("Results");
  const std::string oldBlock = "[old run]\r\nOS: \"x\". CPU :\"y / z\".\r\nCompareStrRTL\t4\tPassed\r\n\r\n";

  void writeOldReports() {
    writeFile(directory.file(validationName), oldBlock);
    writeFile(directory.file(benchmarkName), oldBlock);
  }
  RunOptions options(std::vector<std::string> arguments) {
    RunOptions result;
    result.arguments = std::move(arguments);
    result.directory = directory.path();
    result.stderrPath = stderrPath();
    return result;
  }
  std::string stderrPath() const { return directory.path() + ".stderr"; }
  std::string stderrText() const { return readFile(stderrPath()); }
  void TearDown() override { std::filesystem::remove(stderrPath()); }
};

TEST_F(CommandLineRun, ClearAloneDeletesBothReportFilesAndLeavesTheWindowOpen) {
  writeOldReports();
  // The saved report's name and a foreign file are none of C's business.
  writeFile(directory.file(resultsName), oldBlock);
  writeFile(directory.file("notes.txt"), "mine");

  RunningProgram program(options({"-c"}));
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (directory.entries().size() > 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{resultsName, "notes.txt"}));
  EXPECT_TRUE(becomesIdle(program, 60s));
  EXPECT_TRUE(program.running()) << "the window closed by itself";
  EXPECT_EQ(readFile(directory.file(resultsName)), oldBlock);
  program.kill();
}

TEST_F(CommandLineRun, ParametersThatAreNoSwitchesDoNothing) {
  writeOldReports();
  // Each is one character too many, too few, or lacks its "-" or "/".
  RunningProgram program(options({"-Bench", "-Clear", "--v", "C", "/", "report.txt"}));
  EXPECT_TRUE(becomesIdle(program, 60s)) << "a batch run started";
  EXPECT_TRUE(program.running()) << "the window closed by itself";
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{benchmarkName, validationName}));
  EXPECT_EQ(readFile(directory.file(validationName)), oldBlock);
  EXPECT_EQ(readFile(directory.file(benchmarkName)), oldBlock);
  program.kill();
}

TEST_F(CommandLineRun, ClearAndValidateWriteOneValidationBlockOfEveryEntry) {
  writeOldReports();
  ASSERT_EQ(runProgram(options({"-C", "-V"}), kValidateLimit), 0) << stderrText();

  // C removed the old benchmark file too; V writes only its own.
  ASSERT_EQ(directory.entries(), std::vector<std::string>{validationName});
  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(validationName))));
  ASSERT_EQ(blocks.size(), 1u);
  expectHeaders(blocks[0], "validation");
  expectValidationLinesOfEveryEntry(blocks[0]);

  // Standard error is no terminal here: no progress line.
  EXPECT_EQ(stderrText().find("Validate All"), std::string::npos) << stderrText();
  EXPECT_EQ(stderrText().find('\r'), std::string::npos) << stderrText();
}

// The old validation report stands in the way of the run block: the run
// ends with the file error, the process with a failure code, and the old
// file keeps every byte.
struct ReportFileErrorCase {
  const char* name;
  bool directoryWritable;  // false: the new file cannot be created
  bool reportReadable;     // false: the old file cannot be read
  const char* message;
};

void PrintTo(const ReportFileErrorCase& c, std::ostream* out) { *out << c.name; }

class ReportFileError : public CommandLineRun,
                        public ::testing::WithParamInterface<ReportFileErrorCase> {};

TEST_P(ReportFileError, EndsTheRunWithTheMessageAndKeepsTheOldFile) {
  namespace fs = std::filesystem;
  const ReportFileErrorCase& c = GetParam();
  writeOldReports();
  if (!c.reportReadable) fs::permissions(directory.file(validationName), fs::perms::none);
  // Root reads and writes everything: the run gives root up, and needs a
  // copy of the binary it can reach whatever the permissions of the build
  // tree (the copy keeps the name). The directory belongs to root then.
  TemporaryDirectory binaryCopy;
  RunOptions run = options({"-V"});
  if (::geteuid() == 0) {
    run.executable = binaryCopy.file("tiltyard");
    fs::copy_file(programPath(), run.executable);
    run.asNobody = true;
    if (c.directoryWritable) fs::permissions(directory.path(), fs::perms::all);
  } else if (!c.directoryWritable) {
    fs::permissions(directory.path(), fs::perms(0555));
  }
  const int code = runProgram(run, kValidateLimit);
  fs::permissions(directory.path(), fs::perms(0755));
  fs::permissions(directory.file(validationName), fs::perms(0644));

  EXPECT_GT(code, 0) << "ended with success or not at all";
  EXPECT_LT(code, 126) << "did not run or was killed: " << code;
  const std::string message = std::string(c.message) + " file \"" + validationName + "\". ";
  const std::string errors = stderrText();
  const std::size_t at = errors.find(message);
  ASSERT_NE(at, std::string::npos) << errors;
  EXPECT_NE(errors[at + message.size()], '\n') << "no reason given: " << errors;
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{benchmarkName, validationName}));
  EXPECT_EQ(readFile(directory.file(validationName)), oldBlock);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLineRun, ReportFileError,
    ::testing::Values(ReportFileErrorCase{"DirectoryNotWritable", false, true, "Cannot create"},
                      ReportFileErrorCase{"ReportNotReadable", true, false, "Cannot open"}),
    [](const ::testing::TestParamInfo<ReportFileErrorCase>& info) { return info.param.name; });

#if TILTYARD_E2E_LONG_RUNS
// script(1) gives the run a terminal and copies what it shows to its own
// standard output.
TEST_F(CommandLineRun, ProgressLineOnATerminalIsRewrittenAndClearedAtTheEnd) {
  RunOptions run = options({"-qefc", "'" + programPath() + "' -V", "/dev/null"});
  run.executable = "/usr/bin/script";
  run.stdoutPath = directory.path() + ".stderr";  // the terminal's text
  ASSERT_EQ(runProgram(run, kValidateLimit), 0) << stderrText();

  const std::string shown = stderrText();
  const std::string rewrite = "\r\033[K";
  EXPECT_NE(shown.find(rewrite + "Validate All: 1/69 CompareStrRTL, 0:00 elapsed" + rewrite),
            std::string::npos) << shown;
  const std::string last =
      rewrite + "Validate All: 69/69 " + candidates::candidateTable()[68].shownName + ", ";
  const std::size_t lastAt = shown.find(last);
  ASSERT_NE(lastAt, std::string::npos) << shown;
  EXPECT_NE(shown.find(" elapsed, about ", lastAt), std::string::npos) << shown.substr(lastAt);
  // The line is wiped once the run is over, and nothing follows.
  EXPECT_EQ(shown.rfind(rewrite), shown.size() - rewrite.size()) << shown.substr(lastAt);
  EXPECT_EQ(directory.entries(), std::vector<std::string>{validationName});
}
#endif

}  // namespace
}  // namespace e2e
