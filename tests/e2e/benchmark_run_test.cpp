// Two unattended "Benchmark All" runs in one directory: the first after C
// removed the old reports and records, the second, in two rounds, appending
// to what the first wrote. A round times all 69 entries, about two minutes,
// so both run once and every check reads their files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>

#include "candidates/candidate_table.h"
#include "tests/candidates/placement_table.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/report_checks.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A round takes two to five minutes, by machine; the limits only catch a run
// that hangs, and both runs together fit the test's time limit.
constexpr std::chrono::seconds kOneRoundLimit = 900s;
constexpr std::chrono::seconds kTwoRoundsLimit = 1800s;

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

std::vector<nlohmann::json> recordLines(const std::string& text) {
  std::vector<nlohmann::json> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

// The record of a benchmark run: every entry in table order with `rounds`
// rounds of three scores and 3 x 5 tick counts, and as its best the round
// whose line the block holds.
void expectBenchmarkRecord(const nlohmann::json& record, const RunBlock& block, int rounds) {
  EXPECT_EQ(record["format"], "tiltyard-run/1");
  EXPECT_EQ(record["kind"], "benchmark");
  EXPECT_EQ(record["rounds"], rounds);
  EXPECT_GT(record["counter_frequency"].get<std::int64_t>(), 0);
  std::map<std::string, std::string> lineOf;
  for (const std::string& line : block.lines) lineOf[fields(line)[0]] = line;
  ASSERT_EQ(record["entries"].size(), candidates::kCandidateCount);
  double timedSeconds = 0;
  for (std::size_t i = 0; i < candidates::kCandidateCount; ++i) {
    const nlohmann::json& entry = record["entries"][i];
    ASSERT_EQ(entry["name"], candidates::candidateTable()[i].shownName);
    EXPECT_EQ(entry["digit"], std::string(1, testsupport::kPlacement[i]));
    ASSERT_EQ(entry["rounds"].size(), static_cast<std::size_t>(rounds));
    for (const nlohmann::json& round : entry["rounds"]) {
      ASSERT_EQ(round["scores"].size(), 3u) << entry["name"];
      ASSERT_EQ(round["ticks"].size(), 3u) << entry["name"];
      for (const nlohmann::json& ticks : round["ticks"]) {
        ASSERT_EQ(ticks.size(), 5u);
        for (const nlohmann::json& t : ticks) timedSeconds += t.get<double>();
      }
    }
    const nlohmann::json& best = entry["best"];
    ASSERT_EQ(best.size(), 4u);
    std::ostringstream line;
    line << entry["name"].get<std::string>() << '\t' << entry["digit"].get<std::string>();
    for (const nlohmann::json& score : best) line << '\t' << score.get<unsigned long>();
    EXPECT_EQ(lineOf[entry["name"]], line.str());
    EXPECT_TRUE(entry["spread_percent"].is_number());
    EXPECT_TRUE(entry["unstable"].is_boolean());
  }
  // The timed regions lie within the process's lifetime.
  timedSeconds /= record["counter_frequency"].get<double>();
  EXPECT_LT(timedSeconds, record["wall_seconds"].get<double>());
}

TEST(BenchmarkRun, ClearAndBenchmarkWriteOneBlockAndTheNextRunAppendsOne) {
  TemporaryDirectory directory;
  const std::string stderrPath = directory.path() + ".stderr";
  const std::string validationName = reportFileName("Validation");
  const std::string benchmarkName = reportFileName("Benchmark");
  const std::string recordName = recordFileName(benchmarkName);
  writeFile(directory.file(validationName), "old\r\n");
  writeFile(directory.file(benchmarkName), "old\r\n");
  writeFile(directory.file(recordFileName(validationName)), "{}\n");
  writeFile(directory.file(recordName), "{}\n");

  RunOptions run;
  run.directory = directory.path();
  run.stderrPath = stderrPath;
  run.arguments = {"-C", "-B"};
  ASSERT_EQ(runProgram(run, kOneRoundLimit), 0) << readFile(stderrPath);

  ASSERT_EQ(directory.entries(), (std::vector<std::string>{recordName, benchmarkName}));
  const std::string first = readFile(directory.file(benchmarkName));
  const std::string firstRecord = readFile(directory.file(recordName));
  {
    SCOPED_TRACE("first run");
    const std::vector<RunBlock> blocks = runBlocks(crLfLines(first));
    ASSERT_EQ(blocks.size(), 1u);
    expectHeaders(blocks[0], "benchmark");
    expectBenchmarkLinesOfEveryEntry(blocks[0]);
    EXPECT_EQ(readFile(stderrPath).find("Benchmark All"), std::string::npos) << "progress shown";
    const std::vector<nlohmann::json> records = recordLines(firstRecord);
    ASSERT_EQ(records.size(), 1u);
    expectBenchmarkRecord(records[0], blocks[0], 1);
  }

  // Lower case and "/" mean the same; B wins over V, and V writes nothing.
  // Command-line mode starts with an empty pane, and each round ends with
  // the best line of each entry, so the new block holds 69 lines.
  run.arguments = {"/v", "/b", "--rounds=2"};
  ASSERT_EQ(runProgram(run, kTwoRoundsLimit), 0) << readFile(stderrPath);
  ASSERT_EQ(directory.entries(), (std::vector<std::string>{recordName, benchmarkName}));
  const std::string both = readFile(directory.file(benchmarkName));
  {
    SCOPED_TRACE("second run");
    ASSERT_GT(both.size(), first.size());
    EXPECT_EQ(both.substr(0, first.size()), first) << "the first block changed";
    const std::vector<RunBlock> blocks = runBlocks(crLfLines(both.substr(first.size())));
    ASSERT_EQ(blocks.size(), 1u);
    expectHeaders(blocks[0], "benchmark");
    expectBenchmarkLinesOfEveryEntry(blocks[0]);
    const std::string bothRecords = readFile(directory.file(recordName));
    EXPECT_EQ(bothRecords.substr(0, firstRecord.size()), firstRecord) << "the first record changed";
    const std::vector<nlohmann::json> records = recordLines(bothRecords);
    ASSERT_EQ(records.size(), 2u);
    expectBenchmarkRecord(records[1], blocks[0], 2);
  }
  std::filesystem::remove(stderrPath);
}

}  // namespace
}  // namespace e2e
