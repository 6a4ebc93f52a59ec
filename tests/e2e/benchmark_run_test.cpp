// Two unattended "Benchmark All" runs in one directory: the first after C
// removed the old reports and records, the second, in ten interleaved
// sweeps with routines loaded beside the 69, into files of its own. A round
// times all 69 entries, 2 to 5 minutes, so both run once and every check
// reads their files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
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

// The record of a benchmark run: the schedule, every entry in table order
// with each of its 3 x 5 x rounds reruns once, in the order they ran, and as
// its best the line the block holds; medians and the figure ranked by for
// all, intervals and rank intervals from two rounds on.
// `timedEntries` counts the entries ranked with them, loaded ones included.
void expectBenchmarkRecord(const nlohmann::json& record, const RunBlock& block, int rounds, const char* schedule,
                           const nlohmann::json& seed, std::size_t timedEntries = candidates::kCandidateCount) {
  EXPECT_EQ(record["format"], "tiltyard-run/3");
  EXPECT_EQ(record["kind"], "benchmark");
  EXPECT_EQ(record["ranked_by"], "harrell-davis-0.25");
  EXPECT_EQ(record["rounds"], rounds);
  EXPECT_EQ(record["schedule"], schedule);
  const int sweeps = 5 * rounds;
  EXPECT_EQ(record["sweeps"], sweeps);
  EXPECT_EQ(record["seed"], seed);
  // Interleaved reruns are each timed after a whole rerun of the same pair.
  if (std::string(schedule) == "interleaved") {
    EXPECT_EQ(record["warm_up_passes"], 5000);
  } else {
    EXPECT_TRUE(record["warm_up_passes"].is_null());
  }
  const bool intervals = rounds >= 2;
  if (intervals) {
    EXPECT_EQ(record["bootstrap"]["resamples"], 10000) << record["bootstrap"];
    EXPECT_EQ(record["bootstrap"]["method"], "sweeps") << record["bootstrap"];
  } else {
    EXPECT_TRUE(record["bootstrap"].is_null());
  }
  // The loaded files themselves are the caller's to check.
  if (timedEntries == candidates::kCandidateCount) {
    EXPECT_EQ(record["loaded"], nlohmann::json::array());
  } else {
    EXPECT_TRUE(record["loaded"].is_array());
  }
  EXPECT_GT(record["counter_frequency"].get<std::int64_t>(), 0);
  std::map<std::string, std::string> lineOf;
  for (const std::string& line : block.lines) lineOf[fields(line)[0]] = line;
  ASSERT_EQ(record["entries"].size(), candidates::kCandidateCount);
  double timedSeconds = 0;
  std::size_t reruns = 0;
  for (std::size_t i = 0; i < candidates::kCandidateCount; ++i) {
    const nlohmann::json& entry = record["entries"][i];
    ASSERT_EQ(entry["name"], candidates::candidateTable()[i].shownName);
    EXPECT_EQ(entry["digit"], std::string(1, testsupport::kPlacement[i]));
    EXPECT_EQ(entry["loaded"], false);
    ASSERT_EQ(entry["reruns"].size(), static_cast<std::size_t>(3 * sweeps)) << entry["name"];
    std::map<std::pair<int, int>, int> timesOf;
    int previousSweep = 0, previousSub = 1;
    for (const nlohmann::json& rerun : entry["reruns"]) {
      ASSERT_EQ(rerun.size(), 3u);
      const int sweep = rerun[0].get<int>(), sub = rerun[1].get<int>();
      ++timesOf[{sweep, sub}];
      EXPECT_GT(rerun[2].get<std::int64_t>(), 0);
      timedSeconds += rerun[2].get<double>();
      // In time order: sweep after sweep, or in a round sub-benchmark after
      // sub-benchmark.
      if (std::string(schedule) == "interleaved") {
        EXPECT_GE(sweep, previousSweep) << entry["name"];
      } else if (sweep / 5 == previousSweep / 5) {
        EXPECT_GE(sub, previousSub) << entry["name"];
      }
      previousSweep = sweep;
      previousSub = sub;
    }
    reruns += entry["reruns"].size();
    for (int sweep = 0; sweep < sweeps; ++sweep)
      for (int sub = 1; sub <= 3; ++sub) EXPECT_EQ((timesOf[{sweep, sub}]), 1) << entry["name"] << " " << sweep;
    const nlohmann::json& best = entry["best"];
    ASSERT_EQ(best.size(), 4u);
    std::ostringstream line;
    line << entry["name"].get<std::string>() << '\t' << entry["digit"].get<std::string>();
    for (const nlohmann::json& score : best) line << '\t' << score.get<unsigned long>();
    EXPECT_EQ(lineOf[entry["name"]], line.str());
    ASSERT_TRUE(entry["median"].is_number()) << entry["name"];
    if (intervals) {
      ASSERT_EQ(entry["interval"].size(), 2u) << entry["name"];
      EXPECT_LE(entry["interval"][0].get<double>(), entry["median"].get<double>());
      EXPECT_GE(entry["interval"][1].get<double>(), entry["median"].get<double>());
      ASSERT_EQ(entry["figure_interval"].size(), 2u) << entry["name"];
      EXPECT_LE(entry["figure_interval"][0].get<double>(), entry["figure"].get<double>());
      EXPECT_GE(entry["figure_interval"][1].get<double>(), entry["figure"].get<double>());
      EXPECT_GE(entry["rank_low"].get<int>(), 1);
      EXPECT_LE(entry["rank_low"].get<int>(), entry["rank"].get<int>());
      EXPECT_GE(entry["rank_high"].get<int>(), entry["rank"].get<int>());
      EXPECT_LE(entry["rank_high"].get<int>(), static_cast<int>(timedEntries));
      EXPECT_TRUE(entry["spread_percent"].is_number());
    } else {
      EXPECT_TRUE(entry["interval"].is_null());
      EXPECT_TRUE(entry["rank"].is_null());
      EXPECT_TRUE(entry["rank_low"].is_null());
      EXPECT_TRUE(entry["spread_percent"].is_null());
    }
    EXPECT_TRUE(entry["figure"].is_number()) << entry["name"];
    EXPECT_FALSE(entry.contains("rank_shared"));
    EXPECT_TRUE(entry["scatter_percent"].is_number());
    EXPECT_TRUE(entry["unstable"].is_boolean());
  }
  EXPECT_EQ(reruns, candidates::kCandidateCount * 3 * sweeps);
  // The timed regions lie within the process's lifetime.
  timedSeconds /= record["counter_frequency"].get<double>();
  EXPECT_LT(timedSeconds, record["wall_seconds"].get<double>());
}

std::string loadedFixture(const std::string& name) {
  return std::string(TILTYARD_LOADED_FIXTURE_DIR) + "/lib" + name + ".so";
}

// A run with loaded routines names its files with a marker after the
// processor tag.
std::string loadedRunFileName(std::string contestName) {
  return contestName.insert(contestName.size() - 4, ".loaded");
}

// Takes the lines of loaded entries (those after the table's) out of the
// block, keeping the others in their order.
std::vector<std::string> takeLoadedLines(RunBlock& block) {
  std::set<std::string> table;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable()) table.insert(entry.shownName);
  std::vector<std::string> loaded, kept;
  for (const std::string& line : block.lines) (table.count(fields(line)[0]) ? kept : loaded).push_back(line);
  block.lines = kept;
  return loaded;
}

TEST(BenchmarkRun, ClearAndBenchmarkWriteOneBlockAndAnInterleavedRunWithLoadedRoutinesWritesFilesOfItsOwn) {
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
    expectBenchmarkRecord(records[0], blocks[0], 1, "rounds", nullptr);
  }

  // Lower case and "/" mean the same; B wins over V, and V writes nothing.
  // Two rounds are ten interleaved sweeps; command-line mode starts with an
  // empty pane, so the new block holds one line per entry.
  // With routines of people's own loaded beside the 69, the run writes
  // files of its own and leaves the contest's as they are: a routine that
  // passes is timed in its four copies, one that faults and one that loses
  // EBX get the "9999" line after their check, and the run goes on.
  const std::vector<std::string> objects = {"c_example", "faults", "overwrites_ebx"};
  run.arguments = {"/v", "/b", "--rounds=2", "--seed", "3141592653"};
  for (const std::string& object : objects)
    run.arguments.insert(run.arguments.end(), {"--candidate", loadedFixture(object)});
  ASSERT_EQ(runProgram(run, kTwoRoundsLimit), 0) << readFile(stderrPath);
  const std::string loadedName = loadedRunFileName(benchmarkName);
  std::vector<std::string> expectedEntries = {recordName, benchmarkName, recordFileName(loadedName), loadedName};
  std::sort(expectedEntries.begin(), expectedEntries.end());
  ASSERT_EQ(directory.entries(), expectedEntries);
  EXPECT_EQ(readFile(directory.file(benchmarkName)), first);
  EXPECT_EQ(readFile(directory.file(recordName)), firstRecord);
  {
    SCOPED_TRACE("second run");
    std::vector<RunBlock> blocks = runBlocks(crLfLines(readFile(directory.file(loadedName))));
    ASSERT_EQ(blocks.size(), 1u);
    expectHeaders(blocks[0], "benchmark");
    ASSERT_EQ(blocks[0].lines.size(), candidates::kCandidateCount + 4 * objects.size());
    const std::vector<std::string> loadedLines = takeLoadedLines(blocks[0]);
    const std::vector<std::vector<std::string>> loadedAlgorithms = {
        {"CompareStr_EXA_Pas_1", "timed"}, {"CompareStr_TST_Fault_1", "9999"}, {"CompareStr_TST_Ebx_1", "9999"}};
    for (const auto& algorithm : loadedAlgorithms)
      for (int copy = 0; copy < 4; ++copy) {
        const std::string name = algorithm[0] + "_" + char('a' + copy);
        const auto line = std::find_if(loadedLines.begin(), loadedLines.end(),
                                       [&](const std::string& l) { return fields(l)[0] == name; });
        ASSERT_NE(line, loadedLines.end()) << name;
        const std::vector<std::string> f = fields(*line);
        ASSERT_EQ(f.size(), 6u) << *line;
        EXPECT_EQ(f[1], std::string(1, "048C"[copy])) << *line;
        EXPECT_EQ(f[5] == "9999", algorithm[1] == "9999") << *line;
      }
    expectBenchmarkLinesOfEveryEntry(blocks[0]);
    const std::vector<nlohmann::json> records = recordLines(readFile(directory.file(recordFileName(loadedName))));
    ASSERT_EQ(records.size(), 1u);
    nlohmann::json record = records[0];
    ASSERT_EQ(record["loaded"].size(), objects.size());
    for (std::size_t f = 0; f < objects.size(); ++f) {
      EXPECT_EQ(record["loaded"][f]["file"], loadedFixture(objects[f]));
      EXPECT_EQ(record["loaded"][f]["sha256"].get<std::string>().size(), 64u);
      EXPECT_EQ(record["loaded"][f]["kit_version"], 1);
      EXPECT_EQ(record["loaded"][f]["algorithms"], nlohmann::json::array({loadedAlgorithms[f][0]}));
    }
    ASSERT_EQ(record["entries"].size(), candidates::kCandidateCount + 4 * objects.size());
    for (std::size_t i = 0; i < record["entries"].size(); ++i) {
      const nlohmann::json& entry = record["entries"][i];
      EXPECT_EQ(entry["loaded"], i >= candidates::kCandidateCount) << entry["name"];
      if (i < candidates::kCandidateCount + 4) continue;
      // Never timed: no rerun, no line of its own.
      EXPECT_TRUE(entry["reruns"].empty()) << entry["name"];
      EXPECT_TRUE(entry["best"].is_null()) << entry["name"];
    }
    for (std::size_t i = candidates::kCandidateCount; i < candidates::kCandidateCount + 4; ++i) {
      const nlohmann::json& entry = record["entries"][i];
      EXPECT_EQ(entry["reruns"].size(), 3u * 10) << entry["name"];
      EXPECT_EQ(entry["best"].size(), 4u) << entry["name"];
    }
    // The table's own entries as any run has them.
    record["entries"].erase(record["entries"].begin() + candidates::kCandidateCount, record["entries"].end());
    expectBenchmarkRecord(record, blocks[0], 2, "interleaved", 3141592653u, candidates::kCandidateCount + 4);
    EXPECT_EQ(record["bootstrap"]["seed"], 3141592653u);
    // The algorithms' rank intervals in place of the unstable entries.
    const std::string errors = readFile(stderrPath);
    EXPECT_NE(errors.find("tiltyard: algorithms by the Harrell-Davis 25th percentile"), std::string::npos) << errors;
    EXPECT_NE(errors.find("EXA_Pas_1 "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("unstable"), std::string::npos) << errors;
  }
  std::filesystem::remove(stderrPath);
}

}  // namespace
}  // namespace e2e
