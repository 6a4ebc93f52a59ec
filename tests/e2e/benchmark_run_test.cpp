// Two unattended "Benchmark All" runs in one directory: the first after C
// removed the old reports, the second appending to what the first wrote.
// Each times all 69 entries, about two minutes, so both run once and every
// check reads their files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "candidates/candidate_table.h"
#include "tests/candidates/placement_table.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/report_checks.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Two runs must fit the test time limit of 900 s even on a small, busy machine.
constexpr std::chrono::seconds kBenchmarkLimit = 420s;

// One line per entry, each with its own alignment digit, six fields of
// which the last is the sum of the three sub-benchmark scores, sorted by
// that total, fastest first.
void expectBenchmarkLinesOfEveryEntry(const RunBlock& block) {
  ASSERT_EQ(block.lines.size(), candidates::kCandidateCount);
  std::map<std::string, char> digitOf;
  for (std::size_t i = 0; i < candidates::kCandidateCount; ++i)
    digitOf[candidates::candidateTable()[i].shownName] = testsupport::kPlacement[i];
  unsigned long previousTotal = 0;
  for (const std::string& line : block.lines) {
    const std::vector<std::string> f = fields(line);
    ASSERT_EQ(f.size(), 6u) << line;
    const auto entry = digitOf.find(f[0]);
    ASSERT_NE(entry, digitOf.end()) << "unknown or repeated entry: " << line;
    EXPECT_EQ(f[1], std::string(1, entry->second)) << line;
    digitOf.erase(entry);
    unsigned long scores[4];
    for (int k = 0; k < 4; ++k) {
      ASSERT_FALSE(f[2 + k].empty()) << line;
      ASSERT_EQ(f[2 + k].find_first_not_of("0123456789"), std::string::npos) << line;
      scores[k] = std::stoul(f[2 + k]);
    }
    EXPECT_EQ(scores[3], scores[0] + scores[1] + scores[2]) << line;
    EXPECT_GE(scores[3], previousTotal) << "not sorted by score at " << line;
    previousTotal = scores[3];
  }
}

TEST(BenchmarkRun, ClearAndBenchmarkWriteOneBlockAndTheNextRunAppendsOne) {
  TemporaryDirectory directory;
  const std::string stderrPath = directory.path() + ".stderr";
  const std::string validationName = reportFileName("Validation");
  const std::string benchmarkName = reportFileName("Benchmark");
  writeFile(directory.file(validationName), "old\r\n");
  writeFile(directory.file(benchmarkName), "old\r\n");

  RunOptions run;
  run.directory = directory.path();
  run.stderrPath = stderrPath;
  run.arguments = {"-C", "-B"};
  ASSERT_EQ(runProgram(run, kBenchmarkLimit), 0) << readFile(stderrPath);

  ASSERT_EQ(directory.entries(), std::vector<std::string>{benchmarkName});
  const std::string first = readFile(directory.file(benchmarkName));
  {
    SCOPED_TRACE("first run");
    const std::vector<RunBlock> blocks = runBlocks(crLfLines(first));
    ASSERT_EQ(blocks.size(), 1u);
    expectHeaders(blocks[0], "benchmark");
    expectBenchmarkLinesOfEveryEntry(blocks[0]);
    EXPECT_EQ(readFile(stderrPath).find("Benchmark All"), std::string::npos) << "progress shown";
  }

  // Lower case and "/" mean the same; B wins over V, and V writes nothing.
  // Command-line mode starts with an empty pane, so the new block holds
  // this run's lines only.
  run.arguments = {"/v", "/b"};
  ASSERT_EQ(runProgram(run, kBenchmarkLimit), 0) << readFile(stderrPath);
  ASSERT_EQ(directory.entries(), std::vector<std::string>{benchmarkName});
  const std::string both = readFile(directory.file(benchmarkName));
  {
    SCOPED_TRACE("second run");
    ASSERT_GT(both.size(), first.size());
    EXPECT_EQ(both.substr(0, first.size()), first) << "the first block changed";
    const std::vector<RunBlock> blocks = runBlocks(crLfLines(both.substr(first.size())));
    ASSERT_EQ(blocks.size(), 1u);
    expectHeaders(blocks[0], "benchmark");
    expectBenchmarkLinesOfEveryEntry(blocks[0]);
  }
  std::filesystem::remove(stderrPath);
}

}  // namespace
}  // namespace e2e
