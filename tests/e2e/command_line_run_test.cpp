// The binary started with its switches in a directory of its own: what it
// deletes, what it writes, how it ends, and what it says on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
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
// the plain build on an idle machine, and up to two minutes on a busy one;
// the checking heap of the debug build is about 1.7 times slower, and the
// debug configuration runs several of these side by side. The limit only
// catches a run that hangs.
constexpr std::chrono::seconds kValidateLimit = 600s;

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

// On the offscreen platform nobody could see the window or close it: a
// start without B or V does its C and ends by itself, saying why.
constexpr char kUnseenWindowLine[] =
    "tiltyard: no window can be seen on the offscreen platform, so none stays open (-B or -V runs a batch)\n";

// The toolkit may have spoken before.
bool saysLast(const std::string& said, const std::string& line) {
  return said.size() >= line.size() && said.compare(said.size() - line.size(), line.size(), line) == 0;
}

TEST_F(CommandLineRun, ClearAloneDeletesBothReportFilesAndEndsWithoutAWindowToSee) {
  writeOldReports();
  // The saved report's name and a foreign file are none of C's business.
  writeFile(directory.file(resultsName), oldBlock);
  writeFile(directory.file("notes.txt"), "mine");

  ASSERT_EQ(runProgram(options({"-c"}), 60s), 0) << stderrText();
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{resultsName, "notes.txt"}));
  EXPECT_EQ(readFile(directory.file(resultsName)), oldBlock);
  EXPECT_TRUE(saysLast(stderrText(), kUnseenWindowLine)) << stderrText();
}

// Without a runtime folder the toolkit would say which one it chose; on the
// offscreen platform only the tool's own line is shown.
TEST_F(CommandLineRun, APlainStartWithoutADisplaySaysOnlyItsOwnLine) {
  ::unsetenv("XDG_RUNTIME_DIR");
  ASSERT_EQ(runProgram(options(std::vector<std::string>{}), 60s), 0) << stderrText();
  EXPECT_EQ(stderrText(), kUnseenWindowLine);
}

TEST_F(CommandLineRun, ParametersThatAreNoSwitchesDoNothing) {
  writeOldReports();
  // Each is one character too many, too few, or lacks its "-" or "/".
  ASSERT_EQ(runProgram(options({"-Bench", "-Clear", "C", "/", "report.txt"}), 60s), 0) << stderrText();
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{benchmarkName, validationName}));
  EXPECT_EQ(readFile(directory.file(validationName)), oldBlock);
  EXPECT_EQ(readFile(directory.file(benchmarkName)), oldBlock);
  EXPECT_TRUE(saysLast(stderrText(), kUnseenWindowLine)) << stderrText();
}

TEST_F(CommandLineRun, ClearAndValidateWriteOneValidationBlockOfEveryEntry) {
  writeOldReports();
  writeFile(directory.file(recordFileName(validationName)), "{}\n");
  writeFile(directory.file(recordFileName(benchmarkName)), "{}\n");
  ASSERT_EQ(runProgram(options({"-C", "report.txt", "-V", "-x"}), kValidateLimit), 0) << stderrText();

  // C removed the old benchmark file and record too; V writes only its own.
  ASSERT_EQ(directory.entries(),
            (std::vector<std::string>{recordFileName(validationName), validationName}));
  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(validationName))));
  ASSERT_EQ(blocks.size(), 1u);
  expectHeaders(blocks[0], "validation");
  expectValidationLinesOfEveryEntry(blocks[0]);

  // One record line of the same run, entries in table order.
  const std::string records = readFile(directory.file(recordFileName(validationName)));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.find('\n'), records.size() - 1) << "not one line";
  const nlohmann::json record = nlohmann::json::parse(records);
  EXPECT_EQ(record["format"], "tiltyard-run/3");
  EXPECT_EQ(record["kind"], "validation");
  EXPECT_EQ(record["rounds"], 1);
  EXPECT_TRUE(record["schedule"].is_null());
  EXPECT_EQ(record["sweeps"], 0);
  EXPECT_GT(record["wall_seconds"].get<double>(), 0.0);
  ASSERT_EQ(record["entries"].size(), candidates::kCandidateCount);
  for (std::size_t i = 0; i < candidates::kCandidateCount; ++i) {
    const nlohmann::json& entry = record["entries"][i];
    EXPECT_EQ(entry["name"], candidates::candidateTable()[i].shownName);
    EXPECT_EQ(entry["digit"], std::string(1, testsupport::kPlacement[i]));
    EXPECT_EQ(entry["passed"], true);
  }

  // The parameters it did not use, named once.
  EXPECT_NE(stderrText().find("tiltyard: ignored parameters: report.txt, -x\n"), std::string::npos)
      << stderrText();
  // Standard error is no terminal here: no progress line.
  EXPECT_EQ(stderrText().find("Validate All"), std::string::npos) << stderrText();
  EXPECT_EQ(stderrText().find('\r'), std::string::npos) << stderrText();
}

// A command line that cannot be run ends at once with exit code 2 and one
// line on standard error, before C deletes anything or a window exists.
struct UsageErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* said;
};
void PrintTo(const UsageErrorCase& c, std::ostream* out) { *out << c.name; }

class UsageError : public CommandLineRun, public ::testing::WithParamInterface<UsageErrorCase> {};

TEST_P(UsageError, EndsWithCodeTwoAndTouchesNoFile) {
  const UsageErrorCase& c = GetParam();
  writeOldReports();
  RunOptions run = options(c.arguments);
  run.stdoutPath = directory.path() + ".stdout";
  // A platform that does not exist: the run would abort if it created the
  // application object.
  run.qtPlatform = "no-such-platform";
  ASSERT_EQ(runProgram(run, 20s), 2) << stderrText();
  const std::string said = stderrText();
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
  EXPECT_EQ(said.rfind("tiltyard: ", 0), 0u) << said;
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  EXPECT_EQ(readFile(run.stdoutPath), "");
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{benchmarkName, validationName}));
  EXPECT_EQ(readFile(directory.file(benchmarkName)), oldBlock);
  std::filesystem::remove(run.stdoutPath);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLineRun, UsageError,
    ::testing::Values(UsageErrorCase{"RoundsZero", {"-C", "-B", "--rounds", "0"}, "'0'"},
                      UsageErrorCase{"RoundsNotANumber", {"-C", "-B", "--rounds", "x"}, "'x'"},
                      UsageErrorCase{"RoundsWithoutB", {"-C", "--rounds", "3"}, "switch B"},
                      UsageErrorCase{"RoundsWithoutValue", {"-C", "-B", "--rounds"}, "--rounds"},
                      UsageErrorCase{"RoundsMisspelt", {"-C", "-B", "--round", "3"}, "did you mean --rounds?"},
                      UsageErrorCase{"UnknownWithNothingNear", {"-C", "--v"}, "unknown option '--v' (see"},
                      UsageErrorCase{"SeedOutOfRange", {"-C", "-B", "--seed", "4294967296"}, "'4294967296'"},
                      UsageErrorCase{"SeedOfOneRound", {"-C", "-B", "--seed", "5"}, "--seed orders sweeps"},
                      UsageErrorCase{"OneDashOptionMisspelt", {"-C", "-V", "-candidat", "./libmine.so"},
                                     "unknown option '-candidat'; did you mean --candidate? (see tiltyard --help)"},
                      UsageErrorCase{"OneDashRoundsMisspelt", {"-B", "-round", "3"}, "did you mean --rounds?"},
                      UsageErrorCase{"FileBesideC", {"-C", "-V", "/etc/passwd"}, "give --candidate /etc/passwd"},
                      UsageErrorCase{"ScheduleWithoutB", {"-C", "--schedule", "rounds"}, "switch B"}),
    [](const ::testing::TestParamInfo<UsageErrorCase>& info) { return info.param.name; });

// Help and version need no display and create no window: they end at once,
// even where no window platform could be loaded.
TEST_F(CommandLineRun, HelpAndVersionPrintAndEndAtOnceWithoutAWindow) {
  writeOldReports();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"-h", "-C", "-B"}, {"/?", "-C"}, {"--version", "-C"}}) {
    RunOptions run = options(arguments);
    run.stdoutPath = directory.path() + ".stdout";
    run.qtPlatform = "no-such-platform";
    ASSERT_EQ(runProgram(run, 20s), 0) << arguments[0] << ": " << stderrText();
    const std::string shown = readFile(run.stdoutPath);
    if (arguments[0] == "--version") {
      EXPECT_EQ(shown.rfind("tiltyard " + programVersion() + "\nbuild ", 0), 0u) << shown;
      EXPECT_NE(shown.find("compiler GCC-"), std::string::npos) << shown;
    } else {
      for (const char* part : {"Usage: tiltyard", "-C", "-B", "-V", "--rounds N", "--help", "--version",
                               "Exit codes", ".jsonl"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
    }
    EXPECT_EQ(stderrText(), "");
    std::filesystem::remove(run.stdoutPath);
  }
  // Not even C ran.
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{benchmarkName, validationName}));
}

// The old validation report stands in the way of the run block: the run
// ends with the file error before its work (see UnwritableFolder for the
// limit), the process with a failure code, and the old file keeps every
// byte.
struct ReportFileErrorCase {
  const char* name;
  bool reportWritable;  // false: the block cannot be appended
  bool reportReadable;  // false: the old file cannot be read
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
  if (!c.reportWritable) fs::permissions(directory.file(validationName), fs::perms(0444));
  // Root reads and writes everything: the run gives root up, and needs a
  // copy of the binary it can reach whatever the permissions of the build
  // tree (the copy keeps the name). The files belong to root then, and the
  // folder may be written by all: only the file's permissions decide.
  TemporaryDirectory binaryCopy;
  RunOptions run = options({"-V"});
  if (::geteuid() == 0) {
    run.executable = binaryCopy.file("tiltyard");
    fs::copy_file(programPath(), run.executable);
    run.asNobody = true;
    fs::permissions(directory.path(), fs::perms::all);
  }
  const int code = runProgram(run, 20s);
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
    ::testing::Values(ReportFileErrorCase{"ReportNotWritable", false, true, "Cannot create"},
                      ReportFileErrorCase{"ReportNotReadable", true, false, "Cannot open"}),
    [](const ::testing::TestParamInfo<ReportFileErrorCase>& info) { return info.param.name; });

// A folder the user cannot write: root runs as user 65534 from a copy of
// the binary it can reach (the folder is root's), anyone else has the
// folder made read-only.
class UnwritableFolder : public CommandLineRun {
 protected:
  void SetUp() override {
    if (::geteuid() == 0) {
      executable_ = binaryCopy_.file("tiltyard");
      std::filesystem::copy_file(programPath(), executable_);
    }
  }
  void TearDown() override {
    std::filesystem::permissions(directory.path(), std::filesystem::perms(0755));
    CommandLineRun::TearDown();
  }
  // A report file the user may write, with the old block in it.
  void placeWritableReport(const std::string& name) {
    writeFile(directory.file(name), oldBlock);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(directory.file(name).c_str(), 65534, 65534), 0);
    }
  }
  int run(const std::string& batchSwitch, std::chrono::seconds limit) {
    RunOptions run = options({batchSwitch});
    if (::geteuid() == 0) {
      run.executable = executable_;
      run.asNobody = true;
    } else {
      std::filesystem::permissions(directory.path(), std::filesystem::perms(0555));
    }
    return runProgram(run, limit);
  }
  std::vector<std::string> stderrLines() const {
    std::vector<std::string> lines;
    const std::string said = stderrText();
    for (std::size_t at = 0; at < said.size();) {
      const std::size_t end = said.find('\n', at);
      lines.push_back(said.substr(at, end - at));
      at = end == std::string::npos ? said.size() : end + 1;
    }
    return lines;
  }

 private:
  TemporaryDirectory binaryCopy_;
  std::string executable_ = programPath();
};

// Nothing to write to: the batch ends before its work with the message and
// code 1, and nothing is created. Start-up takes well under a second, the
// work itself half a minute (V) or minutes (B): the limit lies between.
TEST_F(UnwritableFolder, ABatchEndsBeforeItsWorkWhenNoReportFileCanBeCreated) {
  for (const auto& [batchSwitch, name] : {std::pair{"-V", validationName}, std::pair{"-B", benchmarkName}}) {
    ASSERT_EQ(run(batchSwitch, 20s), 1) << batchSwitch << ": " << stderrText();
    EXPECT_NE(stderrText().find("tiltyard: Cannot create file \"" + name + "\". Permission denied\n"),
              std::string::npos)
        << batchSwitch << ": " << stderrText();
    EXPECT_EQ(directory.entries(), std::vector<std::string>{}) << batchSwitch;
  }
}

// The report file is the result asked for: a record that cannot be created
// beside it costs the run its record only, said once, and the code 5.
TEST_F(UnwritableFolder, AReportWithoutItsRecordKeepsTheBlockAndEndsWithCodeFive) {
  placeWritableReport(validationName);
  ASSERT_EQ(run("-V", kValidateLimit), 5) << stderrText();

  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(validationName))));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].header1, "[old run]");
  expectHeaders(blocks[1], "validation");
  expectValidationLinesOfEveryEntry(blocks[1]);
  EXPECT_EQ(directory.entries(), std::vector<std::string>{validationName});

  const std::string recordError =
      "Cannot create file \"" + recordFileName(validationName) + "\". Permission denied";
  int naming = 0;
  for (const std::string& line : stderrLines()) {
    if (line.find(recordError) == std::string::npos) continue;
    ++naming;
    EXPECT_EQ(line.rfind("tiltyard: ", 0), 0u) << line;
    EXPECT_EQ(line.size(), line.find(recordError) + recordError.size()) << "more after the reason: " << line;
  }
  EXPECT_EQ(naming, 1) << stderrText();
}

// Two runs that finish together in one folder both keep their block. The
// second one is started with a display nobody serves: it says so in one
// line and runs offscreen.
TEST_F(CommandLineRun, TwoRunsTogetherInOneFolderBothKeepTheirBlock) {
  writeOldReports();
  RunOptions noDisplay = options({"-V"});
  noDisplay.display = unusedDisplay(150);
  noDisplay.stderrPath = directory.path() + ".display.stderr";
  RunningProgram first(options({"-V"}));
  RunningProgram second(noDisplay);
  const int firstCode = first.waitForExit(2 * kValidateLimit);
  const int secondCode = second.waitForExit(2 * kValidateLimit);
  const std::string secondErrors = readFile(noDisplay.stderrPath);
  std::filesystem::remove(noDisplay.stderrPath);
  ASSERT_EQ(firstCode, 0) << stderrText();
  ASSERT_EQ(secondCode, 0) << secondErrors;
  EXPECT_EQ(secondErrors, "tiltyard: cannot open the display \"" + noDisplay.display +
                              "\"; running on the offscreen platform\n");

  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(validationName))));
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].header1, "[old run]");
  for (std::size_t b = 1; b < 3; ++b) {
    expectHeaders(blocks[b], "validation");
    expectValidationLinesOfEveryEntry(blocks[b]);
  }
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{benchmarkName, recordFileName(validationName), validationName}));
}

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
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{recordFileName(validationName), validationName}));
}

// Routines of people's own, loaded from shared objects built with the kit.
std::string loadedFixture(const std::string& name) {
  return std::string(TILTYARD_LOADED_FIXTURE_DIR) + "/lib" + name + ".so";
}

// The contest's file names with the marker of a run with loaded routines.
std::string loadedRunFileName(const std::string& kind) {
  std::string name = reportFileName(kind);
  return name.insert(name.size() - 4, ".loaded");
}

// A loaded routine's four "Failed" lines and its record say why, in the
// words the guide uses.
struct ExpectedAlgorithm {
  std::string algorithm;
  bool passed;
  int failedTest;
  std::string reason;
};

void expectLoadedOutcomes(const RunBlock& block, const nlohmann::json& record,
                          const std::vector<ExpectedAlgorithm>& expected) {
  ASSERT_EQ(block.lines.size(), candidates::kCandidateCount + 4 * expected.size());
  ASSERT_EQ(record["entries"].size(), block.lines.size());
  for (std::size_t a = 0; a < expected.size(); ++a) {
    for (std::size_t copy = 0; copy < 4; ++copy) {
      const std::size_t index = candidates::kCandidateCount + 4 * a + copy;
      const std::string name = expected[a].algorithm + "_" + char('a' + copy);
      std::vector<std::string> line = {name, std::string(1, "048C"[copy]), expected[a].passed ? "Passed" : "Failed"};
      if (!expected[a].passed) line.push_back(expected[a].reason);
      EXPECT_EQ(fields(block.lines[index]), line);
      const nlohmann::json& entry = record["entries"][index];
      EXPECT_EQ(entry["name"], name);
      EXPECT_EQ(entry["loaded"], true);
      EXPECT_EQ(entry["passed"], expected[a].passed);
      if (!expected[a].passed) {
        EXPECT_EQ(entry["failed_test"], expected[a].failedTest) << name;
        EXPECT_EQ(entry["error"], expected[a].reason) << name;
      }
    }
  }
}

// Routines that break the rules, each its own way, loaded beside a sound
// one: the run goes on to its end, says what each broke, and the contest's
// files are not touched. The routine that never returns is bounded by the
// test's own time limit, not by a duration asserted here.
TEST_F(CommandLineRun, LoadedRoutinesAreValidatedAfterTheTableInFilesOfTheirOwn) {
  // The contest's files stay as they are, C and all.
  writeOldReports();
  const std::string loadedValidation = loadedRunFileName("Validation");
  writeFile(directory.file(loadedValidation), oldBlock);
  const std::vector<std::string> objects = {"c_example", "sign_error", "faults", "overwrites_ebx", "broken_promises"};
  std::vector<std::string> arguments = {"-C", "-V"};
  for (const std::string& object : objects) {
    arguments.push_back("--candidate");
    arguments.push_back(loadedFixture(object));
  }
  ASSERT_EQ(runProgram(options(arguments), kValidateLimit), 0) << stderrText();
  ASSERT_EQ(directory.entries(), (std::vector<std::string>{benchmarkName, recordFileName(loadedValidation),
                                                           loadedValidation, validationName}));
  EXPECT_EQ(readFile(directory.file(validationName)), oldBlock);
  EXPECT_EQ(readFile(directory.file(benchmarkName)), oldBlock);

  // The 69 as ever, then four copies of each loaded algorithm: the sign
  // error on unequal lengths is the first test's, the fault and every
  // broken promise the first call's.
  const std::vector<ExpectedAlgorithm> expected = {
      {"CompareStr_EXA_Pas_1", true, 0, ""},
      {"CompareStr_TST_SignError_1", false, 1, "Validate1 returned false"},
      {"CompareStr_TST_Fault_1", false, 1, "Access violation at address 00000000"},
      {"CompareStr_TST_Ebx_1", false, 1, "changed EBX"},
      {"CompareStr_TST_Direction_1", false, 1, "left the direction flag set"},
      {"CompareStr_TST_Esi_1", false, 1, "changed ESI"},
      {"CompareStr_TST_Edi_1", false, 1, "changed EDI"},
      {"CompareStr_TST_Ebp_1", false, 1, "changed EBP"},
      {"CompareStr_TST_RetN_1", false, 1, "moved ESP by 8 bytes (a wrong ret n)"},
      {"CompareStr_TST_X87_1", false, 1, "left values on the x87 register stack"},
      {"CompareStr_TST_Mxcsr_1", false, 1, "changed the control bits of MXCSR"},
      {"CompareStr_TST_Endless_1", false, 1, "did not return within 5 s"},
  };
  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(loadedValidation))));
  ASSERT_EQ(blocks.size(), 1u);
  expectHeaders(blocks[0], "validation");
  RunBlock table = blocks[0];
  table.lines.resize(candidates::kCandidateCount);
  expectValidationLinesOfEveryEntry(table);

  const nlohmann::json record = nlohmann::json::parse(readFile(directory.file(recordFileName(loadedValidation))));
  ASSERT_EQ(record["loaded"].size(), objects.size());
  for (std::size_t f = 0; f < objects.size(); ++f) {
    const nlohmann::json& file = record["loaded"][f];
    EXPECT_EQ(file["file"], loadedFixture(objects[f]));
    EXPECT_EQ(file["sha256"].get<std::string>().size(), 64u);
    EXPECT_EQ(file["kit_version"], 1);
  }
  EXPECT_EQ(record["loaded"][0]["algorithms"], nlohmann::json::array({"CompareStr_EXA_Pas_1"}));
  EXPECT_EQ(record["loaded"][4]["algorithms"].size(), 8u);
  EXPECT_EQ(record["entries"][0]["loaded"], false);
  EXPECT_EQ(record["entries"][candidates::kCandidateCount - 1]["loaded"], false);
  expectLoadedOutcomes(blocks[0], record, expected);
  // Each failure on standard error too, with the same reason.
  for (const ExpectedAlgorithm& a : expected)
    if (!a.passed)
      EXPECT_NE(stderrText().find("tiltyard: " + a.algorithm + "_c failed: " + a.reason + "\n"), std::string::npos)
          << a.algorithm;
}

// A routine that writes over the heap in front of its strings takes the
// checking process down, not the tool; the old files of a loaded run stay
// until the new results are in, and then make room for them.
TEST_F(CommandLineRun, ALoadedRoutineThatBreaksTheHeapFailsAndTheRunGoesOn) {
  writeOldReports();
  const std::string loadedValidation = loadedRunFileName("Validation");
  writeFile(directory.file(loadedValidation), oldBlock);
  ASSERT_EQ(runProgram(options({"-C", "-V", "--candidate", loadedFixture("heap_overwrite"), "--candidate",
                                loadedFixture("c_example")}),
                       kValidateLimit),
            0)
      << stderrText();
  EXPECT_EQ(readFile(directory.file(validationName)), oldBlock);
  EXPECT_EQ(readFile(directory.file(benchmarkName)), oldBlock);
  const std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(loadedValidation))));
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].lines.size(), candidates::kCandidateCount + 8);
  const nlohmann::json record = nlohmann::json::parse(readFile(directory.file(recordFileName(loadedValidation))));
  for (std::size_t copy = 0; copy < 4; ++copy) {
    const std::vector<std::string> broken = fields(blocks[0].lines[candidates::kCandidateCount + copy]);
    ASSERT_EQ(broken.size(), 4u) << blocks[0].lines[candidates::kCandidateCount + copy];
    EXPECT_EQ(broken[2], "Failed");
    // Where the damage shows depends on the allocator: a fault in it, or
    // the checking process ended by it.
    EXPECT_EQ(record["entries"][candidates::kCandidateCount + copy]["error"], broken[3]);
    EXPECT_EQ(fields(blocks[0].lines[candidates::kCandidateCount + 4 + copy])[2], "Passed");
  }
}

// With routines of people's own, C leaves the old files of a loaded run
// alone until the run's results are in: a run that dies on the way (killed
// here, well into its validations) has lost nothing.
TEST_F(CommandLineRun, ALoadedRunThatDiesOnTheWayKeepsTheOldFiles) {
  const std::string loadedValidation = loadedRunFileName("Validation");
  writeFile(directory.file(loadedValidation), oldBlock);
  writeFile(directory.file(recordFileName(loadedValidation)), "{}\n");
  RunningProgram run(options({"-C", "-V", "--candidate", loadedFixture("c_example")}));
  // Start-up takes a fraction of a second of processor time, the run many.
  while (run.running() && run.cpuSeconds() < 1.5) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(run.running()) << stderrText();
  run.kill();
  EXPECT_EQ(readFile(directory.file(loadedValidation)), oldBlock);
  EXPECT_EQ(readFile(directory.file(recordFileName(loadedValidation))), "{}\n");
}

// A file that cannot be loaded ends the start with one line naming it,
// before C deletes anything.
TEST_F(CommandLineRun, AFileThatCannotBeLoadedEndsTheStartBeforeAnythingIsDeleted) {
  writeOldReports();
  writeFile(directory.file(loadedRunFileName("Validation")), oldBlock);
  writeFile(directory.file("notes.txt"), "mine\n");
  const std::string example = loadedFixture("c_example");
  const struct {
    std::vector<std::string> files;
    std::string said;
  } cases[] = {
      {{"missing.so"}, "Candidate file " + directory.file("missing.so") + ": does not exist"},
      {{"notes.txt"}, "Candidate file " + directory.file("notes.txt") + ": not a shared object (no ELF header)"},
      {{example, example}, "Candidate file " + example + ": is given more than once"},
  };
  const std::vector<std::string> before = directory.entries();
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"-C", "-V"};
    for (const std::string& file : c.files) arguments.insert(arguments.end(), {"--candidate", file});
    EXPECT_EQ(runProgram(options(arguments), 60s), 1) << c.said;
    EXPECT_TRUE(saysLast(stderrText(), "tiltyard: " + c.said + "\n")) << stderrText();
    EXPECT_EQ(directory.entries(), before);
    EXPECT_EQ(readFile(directory.file(validationName)), oldBlock);
    EXPECT_EQ(readFile(directory.file(loadedRunFileName("Validation"))), oldBlock);
  }
}

}  // namespace
}  // namespace e2e
