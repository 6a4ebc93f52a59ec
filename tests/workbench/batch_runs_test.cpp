// The batch runs' order of work, told by a window that writes down what it
// is asked to do, and the run record built from the entries they are given.
#include "workbench/batch_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "candidates/candidate_table.h"
#include "candidates/function_address.h"
#include "workbench/run_record_builder.h"

namespace {

using workbench::BatchEntry;

class RecordingWindow final : public workbench::BatchWindow {
 public:
  std::vector<std::string> steps;
  int selected = -1;

  void select(int index) override {
    selected = index;
    steps.push_back("select " + std::to_string(index));
  }
  reports::ValidationEntry validate(const BatchEntry& entry) override {
    steps.push_back("validate " + entry.name);
    return {entry.name, '0', selected != 1, selected == 1 ? 7 : 0, ""};
  }
  benchmark::BenchmarkRun benchmark(const BatchEntry& entry) override {
    steps.push_back("benchmark " + entry.name);
    benchmark::BenchmarkRun run;
    // Entry 1 fails its second round; the others are scored, a little
    // slower each round.
    run.scored = !(selected == 1 && ++entryOneRuns == 2);
    if (run.scored) run.scores = {100u + rounds[selected], 200, 300};
    ++rounds[selected];
    return run;
  }
  void analyseBenchmarkLines() override { steps.push_back("analyse"); }
  void keepBestLines() override { steps.push_back("keep best"); }
  void update() override { steps.push_back("update"); }

 private:
  int entryOneRuns = 0;
  unsigned rounds[3] = {};
};

std::vector<BatchEntry> threeEntries() {
  const auto& table = candidates::candidateTable();
  return {{"First", table[0].function}, {"Second", table[5].function}, {"Third", table[10].function}};
}

TEST(BatchWork, ValidateAllWalksTheListInOrder) {
  RecordingWindow window;
  const workbench::ValidationBatch batch = workbench::validateAll(window, threeEntries(), {});
  EXPECT_EQ(window.steps,
            (std::vector<std::string>{"select 0", "validate First", "update", "select 1", "validate Second",
                                      "update", "select 2", "validate Third", "update"}));
  ASSERT_EQ(batch.entries.size(), 3u);
  EXPECT_EQ(batch.entries[1].name, "Second");
  EXPECT_FALSE(batch.entries[1].passed);
  EXPECT_GT(batch.conditions.started, 0);
}

TEST(BatchWork, BenchmarkAllWalksTheListBackwardsEachRoundAndKeepsBestLinesOnlyOverSeveral) {
  for (int rounds : {1, 2}) {
    RecordingWindow window;
    workbench::BatchSettings settings;
    settings.rounds = rounds;
    const workbench::BenchmarkBatch batch = workbench::benchmarkAll(window, threeEntries(), settings);
    std::vector<std::string> expected;
    for (int round = 0; round < rounds; ++round) {
      for (const char* step : {"select 2", "benchmark Third", "analyse", "select 1", "benchmark Second", "analyse",
                               "select 0", "benchmark First", "analyse"})
        expected.push_back(step);
      if (rounds > 1) expected.push_back("keep best");
    }
    EXPECT_EQ(window.steps, expected) << rounds << " rounds";
    EXPECT_EQ(batch.rounds, rounds);
    ASSERT_EQ(batch.entryRounds.size(), 3u);
    for (const auto& entryRounds : batch.entryRounds) EXPECT_EQ(entryRounds.size(), static_cast<std::size_t>(rounds));
  }
}

TEST(BatchWork, TheRecordNamesTheEntriesItWasGivenAndTheUnstableOnesAreNamedWithThem) {
  RecordingWindow window;
  workbench::BatchSettings settings;
  settings.rounds = 2;
  const std::vector<BatchEntry> entries = threeEntries();
  const workbench::BenchmarkBatch batch = workbench::benchmarkAll(window, entries, settings);
  const reports::RunRecord record =
      workbench::benchmarkRecord(batch, entries, {"os", "cpu", "details", "Tag"}, batch.conditions.started + 5);
  EXPECT_EQ(record.kind, reports::RunKind::Benchmark);
  EXPECT_EQ(record.rounds, 2);
  EXPECT_EQ(record.machine.cpuString, "Tag");
  ASSERT_EQ(record.benchmarkEntries.size(), 3u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(record.benchmarkEntries[i].name, entries[i].name);
    EXPECT_EQ(record.benchmarkEntries[i].digit, candidates::functionAddressChar(entries[i].function));
  }
  // The first round is each entry's best: its total is the smallest.
  ASSERT_TRUE(record.benchmarkEntries[0].best.has_value());
  EXPECT_EQ((*record.benchmarkEntries[0].best)[3], 600u);
  EXPECT_TRUE(record.benchmarkEntries[1].unstable);

  const std::vector<workbench::UnstableEntry> unstable = workbench::unstableEntries(batch, entries);
  ASSERT_EQ(unstable.size(), 1u);
  EXPECT_EQ(unstable[0].name, "Second");
  EXPECT_FALSE(unstable[0].spreadPercent.has_value());
}

}  // namespace
