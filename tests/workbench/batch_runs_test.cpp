// The batch runs' order of work, told by a window that writes down what it
// is asked to do, and the run record built from the entries they are given.
#include "workbench/batch_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "candidates/candidate_table.h"
#include "candidates/function_address.h"
#include "platform/exception.h"
#include "reports/report_file_texts.h"
#include "workbench/batch_progress.h"
#include "reports/report_file_texts.h"
#include "workbench/report_table.h"
#include "workbench/run_record_builder.h"

namespace {

using workbench::BatchEntry;

// Every entry's ticks are a base of its own plus the rerun's number; each
// sub-benchmark is slower by 3 except in the round of its own number, so
// that no round holds every fastest rerun. Third ties with First.
std::int64_t fakeTicks(int entry, int round, int sub, int rerun) {
  return (entry == 1 ? 110 : 100) + rerun + (round % 3 == sub ? 0 : 3);
}

class RecordingWindow final : public workbench::BatchWindow {
 public:
  std::vector<std::string> steps;
  std::vector<std::string> composed;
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
    const int round = rounds[selected]++;
    benchmark::BenchmarkRun run;
    // Entry 1 fails its second round in its second sub-benchmark.
    const bool fails = selected == 1 && round == 1;
    for (int sub = 0; sub < (fails ? 1 : 3); ++sub) {
      benchmark::RerunTicks ticks;
      for (int k = 0; k < 5; ++k) ticks[k] = fakeTicks(selected, round, sub, k);
      run.ticks.push_back(ticks);
      run.scores[sub] = static_cast<std::uint32_t>(ticks[0] * figures::kSubBenchmarkWeights[sub]);
    }
    run.scored = !fails;
    if (fails) run.scores = {};
    return run;
  }
  void analyseBenchmarkLines() override { steps.push_back("analyse"); }
  void keepBestLines() override { steps.push_back("keep best"); }
  void showComposedLines(const std::vector<std::string>& lines) override {
    steps.push_back("compose");
    composed = lines;
  }
  void update() override { steps.push_back("update"); }

 private:
  int rounds[3] = {};
};

// A counter of one count per second turns ticks into scores exactly:
// weight x ticks.
class CountsPerSecond {
 public:
  CountsPerSecond() : saved_(lpFrequency) { lpFrequency = 1; }
  ~CountsPerSecond() { lpFrequency = saved_; }

 private:
  std::int64_t saved_;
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

TEST(BatchWork, BenchmarkAllInRoundsWalksTheListBackwardsAndTimesNoFailedEntryAgain) {
  CountsPerSecond counter;
  for (int rounds : {1, 3}) {
    RecordingWindow window;
    workbench::BatchSettings settings;
    settings.rounds = rounds;
    const workbench::BenchmarkBatch batch = workbench::benchmarkAll(window, threeEntries(), settings);
    std::vector<std::string> expected;
    for (int round = 0; round < rounds; ++round) {
      // Second fails in its second round and is left out of the third.
      const std::vector<std::string> all{"select 2", "benchmark Third", "analyse", "select 1", "benchmark Second",
                                         "analyse", "select 0", "benchmark First", "analyse"};
      const std::vector<std::string> withoutSecond{"select 2", "benchmark Third", "analyse",
                                                   "select 0", "benchmark First", "analyse"};
      for (const std::string& step : round < 2 ? all : withoutSecond) expected.push_back(step);
      if (rounds > 1) expected.push_back("keep best");
    }
    if (rounds > 1) expected.push_back("compose");
    EXPECT_EQ(window.steps, expected) << rounds << " rounds";
    EXPECT_EQ(batch.rounds, rounds);
    EXPECT_EQ(batch.sweeps, 5u * rounds);
    EXPECT_EQ(batch.schedule, figures::Schedule::Rounds);
    EXPECT_FALSE(batch.seed);
    // Round r's rerun k is sweep 5r + k, in the order they ran.
    ASSERT_EQ(batch.reruns.size(), rounds == 1 ? 45u : 45u + 35 + 30);
    EXPECT_EQ(batch.reruns[0], (figures::Rerun{0, 2, 0, 100}));
    EXPECT_EQ(batch.reruns[14], (figures::Rerun{4, 2, 2, 107}));
    if (rounds > 1) {
      EXPECT_EQ(batch.reruns[60], (figures::Rerun{5, 1, 0, 113}));
      EXPECT_EQ(batch.reruns[80], (figures::Rerun{10, 2, 0, 103}));
    }
  }
}

TEST(BatchWork, SeveralRoundsComposeEachLineFromTheFastestRerunsOfAll) {
  CountsPerSecond counter;
  RecordingWindow window;
  workbench::BatchSettings settings;
  settings.rounds = 3;
  const std::vector<BatchEntry> entries = threeEntries();
  const workbench::BenchmarkBatch batch = workbench::benchmarkAll(window, entries, settings);
  // The fastest of each sub-benchmark lies in a round of its own.
  const std::array<std::uint32_t, 3> fastest{100 * 1950, 100 * 2350, 100 * 950};
  ASSERT_EQ(window.composed.size(), 3u);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_TRUE(batch.lines[i].scored);
    EXPECT_EQ(batch.lines[i].scores, fastest);
    EXPECT_EQ(window.composed[i],
              reports::benchmarkLineText(entries[i].name, candidates::functionAddressChar(entries[i].function),
                                         batch.lines[i].lineScores()));
  }
  EXPECT_FALSE(batch.lines[1].scored);
  EXPECT_TRUE(reports::isFaultedBenchmarkLine(window.composed[1])) << window.composed[1];
}

TEST(BatchWork, TheRecordHoldsEveryRerunAndWhatTheStatisticsSayOfEachEntry) {
  CountsPerSecond counter;
  RecordingWindow window;
  workbench::BatchSettings settings;
  settings.rounds = 3;
  settings.seed = 99;  // under the rounds schedule: the bootstrap's alone
  const std::vector<BatchEntry> entries = threeEntries();
  const workbench::BenchmarkBatch batch = workbench::benchmarkAll(window, entries, settings);
  const reports::RunRecord record =
      workbench::benchmarkRecord(batch, entries, {"os", "cpu", "details", "Tag"}, batch.conditions.started + 5);
  EXPECT_EQ(record.kind, reports::RunKind::Benchmark);
  EXPECT_EQ(record.rounds, 3);
  EXPECT_EQ(record.schedule, reports::Schedule::Rounds);
  EXPECT_FALSE(record.warmUpPasses);
  EXPECT_EQ(record.sweeps, 15);
  EXPECT_FALSE(record.seed);
  EXPECT_EQ(record.bootstrap, (reports::BootstrapFacts{10000, 99, 0.95, "sweeps"}));
  EXPECT_EQ(record.rankedBy, "harrell-davis-0.25");
  EXPECT_EQ(record.machine.cpuString, "Tag");
  ASSERT_EQ(record.benchmarkEntries.size(), 3u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(record.benchmarkEntries[i].name, entries[i].name);
    EXPECT_EQ(record.benchmarkEntries[i].digit, candidates::functionAddressChar(entries[i].function));
  }
  const reports::BenchmarkEntry& first = record.benchmarkEntries[0];
  ASSERT_EQ(first.reruns.size(), 45u);
  EXPECT_EQ(first.reruns[0], (figures::Rerun{0, 0, 0, 100}));
  EXPECT_EQ(first.reruns[5], (figures::Rerun{0, 0, 1, 103}));
  EXPECT_EQ(first.reruns[44], (figures::Rerun{14, 0, 2, 104}));
  EXPECT_EQ(first.best, (std::array<std::uint32_t, 4>{195000, 235000, 95000, 525000}));
  // Round totals 534900, 533700 and 537900; the 15 reruns of each
  // sub-benchmark have the median 104 against the fastest 100.
  ASSERT_TRUE(first.spreadPercent);
  EXPECT_NEAR(*first.spreadPercent, 100.0 * 4200 / 535800, 1e-9);
  ASSERT_TRUE(first.scatterPercent);
  EXPECT_NEAR(*first.scatterPercent, 4.0, 1e-9);
  EXPECT_FALSE(first.unstable);
  ASSERT_TRUE(first.median && first.interval);
  EXPECT_LE((*first.interval)[0], *first.median);
  EXPECT_GE((*first.interval)[1], *first.median);
  // The Harrell-Davis 25th percentile of each sub-benchmark's 15 reruns
  // lies between its fastest and its median.
  ASSERT_TRUE(first.figure && first.figureInterval);
  EXPECT_LE((*first.figureInterval)[0], *first.figure);
  EXPECT_GE((*first.figureInterval)[1], *first.figure);
  EXPECT_LT(*first.figure, *first.median);
  // First and Third tie in every resample: Third ranks second by the
  // table's order, and its interval reaches First's rank.
  EXPECT_EQ(first.rank, 1);
  EXPECT_EQ(first.rankLow, 1);
  EXPECT_EQ(first.rankHigh, 1);
  EXPECT_EQ(record.benchmarkEntries[2].rank, 2);
  EXPECT_EQ(record.benchmarkEntries[2].rankLow, 1);
  EXPECT_EQ(record.benchmarkEntries[2].rankHigh, 2);

  const reports::BenchmarkEntry& failed = record.benchmarkEntries[1];
  EXPECT_EQ(failed.reruns.size(), 20u);  // its first round and the first sub-benchmark of its second
  EXPECT_FALSE(failed.best);
  EXPECT_FALSE(failed.median);
  EXPECT_FALSE(failed.interval);
  EXPECT_FALSE(failed.rank);
  EXPECT_FALSE(failed.figure);
  EXPECT_FALSE(failed.spreadPercent);
  EXPECT_TRUE(failed.unstable);

  const std::vector<workbench::UnstableEntry> unstable = workbench::unstableEntries(batch, entries);
  ASSERT_EQ(unstable.size(), 1u);
  EXPECT_EQ(unstable[0].name, "Second");
  EXPECT_FALSE(unstable[0].spreadPercent.has_value());
  EXPECT_EQ(workbench::rankingLine(batch, entries),
            "tiltyard: algorithms by the Harrell-Davis 25th percentile of each sub-benchmark's reruns, rank with its 95 % "
            "interval over 15 sweeps: First 1, Third 1\u20132; no rank (9999): Second.\n");
}

// The interleaved reruns' fake timer: each entry a base of its own (the
// entry is the selected function), plus a little per call; the second
// entry faults on its fourth rerun. Each call is one timed rerun after its
// warm-up, if any.
std::vector<TCompareStrFunction> timedEntries;
int timedCalls = 0, secondEntryCalls = 0;
std::int64_t fakeRerun(std::uint32_t subBenchmark, std::uint32_t) {
  const auto entry = std::find(timedEntries.begin(), timedEntries.end(), CompareStrFunction) - timedEntries.begin();
  if (entry == 1 && ++secondEntryCalls == 4) throw platform::Exception("Access violation");
  return 100 + 50 * entry + subBenchmark + (timedCalls++ % 7);
}

workbench::BenchmarkBatch interleavedBatch(RecordingWindow& window, int rounds, std::uint32_t seed) {
  const std::vector<BatchEntry> entries = threeEntries();
  timedEntries.clear();
  for (const BatchEntry& entry : entries) timedEntries.push_back(entry.function);
  timedCalls = secondEntryCalls = 0;
  workbench::BatchSettings settings;
  settings.rounds = rounds;
  settings.schedule = figures::Schedule::Interleaved;
  settings.seed = seed;
  settings.timer = fakeRerun;
  return workbench::benchmarkAll(window, entries, settings);
}

TEST(BatchWork, InterleavedSweepsTimeEveryPairOncePerSweepInTheOrderOfTheSeed) {
  CountsPerSecond counter;
  for (int rounds : {1, 2}) {
    RecordingWindow window;
    const workbench::BenchmarkBatch batch = interleavedBatch(window, rounds, 7);
    const std::uint32_t sweeps = 5u * rounds;
    EXPECT_EQ(batch.sweeps, sweeps);
    EXPECT_EQ(batch.seed, 7u);
    // The window is asked for no entry's work, only for the lines at the end.
    EXPECT_EQ(std::count(window.steps.begin(), window.steps.end(), "compose"), 1);
    EXPECT_EQ(window.steps.back(), "compose");
    EXPECT_EQ(std::count(window.steps.begin(), window.steps.end(), "update"), static_cast<long>(sweeps) + 1);
    std::vector<std::size_t> perEntry(3);
    for (std::size_t i = 0; i < batch.reruns.size(); ++i) {
      ++perEntry[batch.reruns[i].entry];
      if (i > 0) {
        EXPECT_LE(batch.reruns[i - 1].sweep, batch.reruns[i].sweep);
      }
    }
    EXPECT_EQ(perEntry, (std::vector<std::size_t>{3 * sweeps, 3, 3 * sweeps}));
    EXPECT_EQ(batch.failed, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(batch.lines[1].scored);
    ASSERT_TRUE(batch.lines[0].scored);
    const std::vector<BatchEntry> entries = threeEntries();
    EXPECT_EQ(window.composed[0],
              reports::benchmarkLineText(entries[0].name, candidates::functionAddressChar(entries[0].function),
                                         batch.lines[0].lineScores()));
    // Intervals from two rounds on, not from five sweeps.
    EXPECT_EQ(batch.bootstrap.has_value(), rounds == 2);
    EXPECT_EQ(workbench::rankingLine(batch, entries).empty(), rounds == 1);
  }

  RecordingWindow first, again, other;
  const auto orderOf = [](const workbench::BenchmarkBatch& batch) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order;
    for (const figures::Rerun& r : batch.reruns) order.emplace_back(r.entry, r.subBenchmark);
    return order;
  };
  const workbench::BenchmarkBatch batch = interleavedBatch(first, 2, 7);
  EXPECT_EQ(orderOf(batch), orderOf(interleavedBatch(again, 2, 7)));
  EXPECT_NE(orderOf(batch), orderOf(interleavedBatch(other, 2, 8)));

  const std::vector<BatchEntry> entries = threeEntries();
  const reports::RunRecord record =
      workbench::benchmarkRecord(batch, entries, {"os", "cpu", "details", "Tag"}, batch.conditions.started);
  EXPECT_EQ(record.schedule, reports::Schedule::Interleaved);
  EXPECT_EQ(record.seed, 7u);
  EXPECT_EQ(record.warmUpPasses, 5000u);
  EXPECT_EQ(record.sweeps, 10);
  ASSERT_TRUE(record.bootstrap);
  EXPECT_EQ(record.bootstrap->seed, 7u);
  // Apart by 100 ticks a sweep, the two scored entries are told apart.
  EXPECT_EQ(record.benchmarkEntries[0].rank, 1);
  EXPECT_FALSE(record.benchmarkEntries[0].rankShared);
  EXPECT_EQ(record.benchmarkEntries[2].rank, 2);
  EXPECT_FALSE(record.benchmarkEntries[1].rank);
  EXPECT_EQ(record.benchmarkEntries[1].reruns.size(), 3u);
  for (const figures::Rerun& rerun : record.benchmarkEntries[0].reruns) {
    EXPECT_EQ(rerun.entry, 0u);
    EXPECT_LT(rerun.subBenchmark, figures::kSubBenchmarkCount);
  }
}

// A loaded entry is checked before it is timed; one that fails the check
// is never timed and keeps the "9999" line, and the others' reruns keep
// their entries, under both schedules. The record marks loaded entries and
// names the files.
TEST(BatchWork, ALoadedEntryThatFailsItsCheckIsNeverTimed) {
  CountsPerSecond counter;
  class CheckingWindow final : public workbench::BatchWindow {
   public:
    RecordingWindow inner;
    std::vector<int> checked;
    void select(int index) override { inner.select(index); }
    reports::ValidationEntry validate(const BatchEntry& entry) override { return inner.validate(entry); }
    benchmark::BenchmarkRun benchmark(const BatchEntry& entry) override { return inner.benchmark(entry); }
    void analyseBenchmarkLines() override {}
    void keepBestLines() override {}
    void showComposedLines(const std::vector<std::string>& lines) override { inner.showComposedLines(lines); }
    void update() override {}
    bool fitForTiming(int index) override {
      checked.push_back(index);
      return index != 0;
    }
  };
  std::vector<BatchEntry> entries = threeEntries();
  entries[0].loaded = entries[2].loaded = true;
  timedEntries.clear();
  for (const BatchEntry& entry : entries) timedEntries.push_back(entry.function);
  timedCalls = secondEntryCalls = 0;
  CheckingWindow window;
  workbench::BatchSettings settings;
  settings.rounds = 2;
  settings.schedule = figures::Schedule::Interleaved;
  settings.seed = 7;
  settings.timer = fakeRerun;
  const workbench::BenchmarkBatch batch = workbench::benchmarkAll(window, entries, settings);
  EXPECT_EQ(window.checked, (std::vector<int>{0, 2}));
  EXPECT_EQ(batch.failed, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(batch.lines[0].scored);
  EXPECT_TRUE(batch.lines[2].scored);
  std::vector<std::size_t> perEntry(3);
  for (const figures::Rerun& rerun : batch.reruns) ++perEntry[rerun.entry];
  // The second entry still faults on its fourth rerun, its own.
  EXPECT_EQ(perEntry, (std::vector<std::size_t>{0, 3, 30}));

  const std::vector<reports::LoadedFile> files = {{"/x/libmine.so", std::string(64, 'a'), 1, {"CompareStr_EXA_Pas_1"}}};
  const reports::RunRecord record =
      workbench::benchmarkRecord(batch, entries, {"os", "cpu", "details", "Tag"}, batch.conditions.started, files);
  EXPECT_EQ(record.loaded, files);
  ASSERT_EQ(record.benchmarkEntries.size(), 3u);
  EXPECT_TRUE(record.benchmarkEntries[0].loaded);
  EXPECT_FALSE(record.benchmarkEntries[1].loaded);
  EXPECT_TRUE(record.benchmarkEntries[0].reruns.empty());
  EXPECT_FALSE(record.benchmarkEntries[0].best);
}

TEST(BatchWork, TheRankingLineWritesARunOfCopiesOfOneAlgorithmOnce) {
  struct Case {
    std::vector<std::string> names;
    std::string joined;
  };
  const std::vector<Case> cases = {
      {{"CompareStr_ZAR_Pas_11_a", "CompareStr_ZAR_Pas_11_b", "CompareStr_ZAR_Pas_11_c", "CompareStr_ZAR_Pas_11_d"},
       "CompareStr_ZAR_Pas_11_a/b/c/d"},
      // Copies apart in the list, another algorithm between, and names that
      // are no copy's: each run of copies is joined on its own.
      {{"CompareStr_A_1_b", "CompareStr_A_1_d", "CompareStrRTL", "CompareStr_A_1_a", "CompareStr_A_2_a"},
       "CompareStr_A_1_b/d, CompareStrRTL, CompareStr_A_1_a, CompareStr_A_2_a"},
      {{"First", "Third"}, "First, Third"},
      {{"Mine_X", "Mine_Y", "_a", "_b"}, "Mine_X, Mine_Y, _a, _b"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(workbench::namesWithCopiesJoined(c.names), c.joined);
}

TEST(BatchWork, SeveralRoundsDefaultToTheInterleavedSchedule) {
  EXPECT_EQ(workbench::defaultSchedule(1), figures::Schedule::Rounds);
  EXPECT_EQ(workbench::defaultSchedule(2), figures::Schedule::Interleaved);
}

TEST(BatchWork, TheSweepProgressLineShowsTheSweepTheShareDoneAndTheTimeLeft) {
  EXPECT_EQ(workbench::BatchProgress::formatSweep("Benchmark All", 3, 10, 0.25, 60),
            "Benchmark All: sweep 3/10, 25 % done, 1:00 elapsed, about 3:00 left");
  EXPECT_EQ(workbench::BatchProgress::formatSweep("Benchmark All", 1, 10, 0, 0),
            "Benchmark All: sweep 1/10, 0 % done, 0:00 elapsed");
}

}  // namespace
