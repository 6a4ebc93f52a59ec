// The interleaved sweeps: the order of the timed pairs, the scores from the
// fastest of all reruns, the tick counts kept per sweep, failures and
// progress. Most cases time through a stand-in timer; one runs the real
// timed loops against a scripted counter.
#include "benchmark/interleaved_sweeps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "benchmark/data_sets.h"
#include "figures/score.h"
#include "platform/exception.h"
#include "statistics/sweep_order.h"
#include "tests/benchmark/test_support.h"

namespace {

using benchmark::InterleavedRun;
using benchmark::runInterleavedSweeps;

// The stand-in timer: records which candidate and sub-benchmark it timed and
// returns 1000 + sub ticks, 500 + sub in sweep 2 (nine pairs per sweep).
// failing, once it has been timed failAfter times, throws. The cases that
// use it run without warm-ups.
std::vector<std::pair<TCompareStrFunction, std::uint32_t>> timed;
// Null stands for no failing candidate.
TCompareStrFunction failing = nullptr;
// With 4, four calls succeed and the fifth throws. It is set by the test that uses it, not by
// SetUp.
int failAfter = 0;

std::int64_t standInTimer(std::uint32_t sub, std::uint32_t) {
  if (CompareStrFunction == failing && failAfter-- == 0) throw platform::Exception("Ticks overflow");
  const std::size_t sweep = timed.size() / 9;
  timed.emplace_back(CompareStrFunction, sub);
  return (sweep == 2 ? 500 : 1000) + sub;
}

// Every call in order, the candidate, the sub-benchmark and the reruns asked
// for; the n-th call returns 1000 + n ticks, and the call numbered throwAt
// throws once.
std::vector<std::tuple<TCompareStrFunction, std::uint32_t, std::uint32_t>> calls;
std::size_t throwAt = SIZE_MAX;

std::int64_t callRecorder(std::uint32_t sub, std::uint32_t reruns) {
  if (calls.size() == throwAt) {
    throwAt = SIZE_MAX;
    throw platform::Exception("Ticks overflow");
  }
  calls.emplace_back(CompareStrFunction, sub, reruns);
  return 1000 + static_cast<std::int64_t>(calls.size()) - 1;
}

const std::vector<TCompareStrFunction> kEntries{returnAtOnce, lengthDifference, faultOnTrigger};

class Sweeps : public testing::Test {
 protected:
  void SetUp() override {
    timed.clear();
    calls.clear();
    throwAt = SIZE_MAX;
    failing = nullptr;
    lpFrequency = 1000;
  }
  void TearDown() override { lpFrequency = 0; }
};

TEST_F(Sweeps, TimeEveryPairOncePerSweepInTheSeedsOrderAndScoreTheFastestOfAll) {
  CompareStrFunction = CompareStr;
  std::vector<std::pair<std::uint32_t, double>> progress;
  const InterleavedRun run = runInterleavedSweeps(
      kEntries, 4, 99, [&](std::uint32_t sweep, double share) { progress.emplace_back(sweep, share); },
      standInTimer, 0);

  std::vector<std::pair<TCompareStrFunction, std::uint32_t>> expected;
  for (std::uint32_t s = 0; s < 4; ++s)
    for (const auto& pair : statistics::sweepOrder(99, s, 3, 3)) expected.emplace_back(kEntries[pair.entry], pair.subBenchmark);
  EXPECT_EQ(timed, expected);
  ASSERT_EQ(run.reruns.size(), 36u);
  EXPECT_EQ(run.reruns[9].sweep, 1u);
  EXPECT_EQ(run.reruns[9].ticks, 1000 + run.reruns[9].subBenchmark);
  EXPECT_EQ(CompareStrFunction, CompareStr);

  // Sweep 2 is the fastest: 1950 x 0.500, 2350 x 0.501, 950 x 0.502 s.
  for (const auto& result : run.results) {
    ASSERT_TRUE(result.scored);
    EXPECT_EQ(result.scores, (std::array<std::uint32_t, 3>{975, 1177, 477}));
  }

  const statistics::SweepTotals totals = figures::sweepTotalsOf(run.reruns, 4, 3, 1000);
  ASSERT_EQ(totals.size(), 4u);
  EXPECT_DOUBLE_EQ(*totals[2][0], (1950 * 500 + 2350 * 501 + 950 * 502) / 1000.0);
  EXPECT_DOUBLE_EQ(*totals[3][2], (1950 * 1000 + 2350 * 1001 + 950 * 1002) / 1000.0);

  ASSERT_EQ(progress.size(), 36u);
  EXPECT_EQ(progress.front().first, 1u);
  EXPECT_EQ(progress[9].first, 2u);
  EXPECT_EQ(progress.back(), (std::pair<std::uint32_t, double>{4, 1.0}));
}

TEST_F(Sweeps, EachTimedRerunIsTheLastOfACallThatWarmsUpItsOwnPairFirst) {
  EXPECT_EQ(benchmark::kWarmUpReruns, 1u);
  for (const std::uint32_t warmUp : {benchmark::kWarmUpReruns, 0u}) {
    calls.clear();
    const InterleavedRun run = runInterleavedSweeps(kEntries, 2, 3, {}, callRecorder, warmUp);
    std::vector<std::tuple<TCompareStrFunction, std::uint32_t, std::uint32_t>> expected;
    for (std::uint32_t s = 0; s < 2; ++s)
      for (const auto& pair : statistics::sweepOrder(3, s, 3, 3))
        expected.emplace_back(kEntries[pair.entry], pair.subBenchmark, 1 + warmUp);
    EXPECT_EQ(calls, expected) << warmUp;
    ASSERT_EQ(run.reruns.size(), 18u);
    for (std::size_t i = 0; i < run.reruns.size(); ++i) EXPECT_EQ(run.reruns[i].ticks, 1000 + static_cast<std::int64_t>(i));
  }
}

TEST_F(Sweeps, AnEntryThatFailsIsNotTimedAgainAndGetsThe9999Line) {
  failing = lengthDifference;
  failAfter = 4;  // its fifth rerun: in sweep 1
  std::vector<double> shares;
  const InterleavedRun run =
      runInterleavedSweeps(kEntries, 3, 7, [&](std::uint32_t, double share) { shares.push_back(share); }, standInTimer, 0);

  int timesTimed = 0;
  for (const auto& call : timed) timesTimed += call.first == lengthDifference;
  EXPECT_EQ(timesTimed, 4);
  EXPECT_EQ(run.failedInSweep, (std::vector<std::optional<std::uint32_t>>{std::nullopt, 1u, std::nullopt}));
  EXPECT_EQ(run.errors[1], "Ticks overflow");
  EXPECT_FALSE(run.results[1].scored);
  EXPECT_TRUE(run.results[0].scored && run.results[2].scored);
  EXPECT_FALSE(run.results[1].lineScores());

  const statistics::SweepTotals totals = figures::sweepTotalsOf(run.reruns, 3, 3, 1000);
  EXPECT_TRUE(totals[0][1]);
  EXPECT_FALSE(totals[1][1]);
  EXPECT_FALSE(totals[2][1]);
  EXPECT_TRUE(totals[2][0] && totals[2][2]);
  EXPECT_EQ(shares.size(), 27u);
  EXPECT_EQ(shares.back(), 1.0);
}

// Counts its calls, for the scripted counter to record at each reading.
__attribute__((regparm(2))) std::int32_t countingCall(const char*, const char*) {
  ++testsupport::callCount;
  return 0;
}

TEST_F(Sweeps, RunTheTimedLoopsAfterAWholeWarmUpOnceAPairAndCatchAProcessorFault) {
  testsupport::buildDataSets();
  // faultOnTrigger faults in sub-benchmark 2 only, after its warm-up's first
  // reading.
  faultTrigger = SubBench2StringArray[1].ref();
  const std::vector<TCompareStrFunction> entries{countingCall, faultOnTrigger};
  const std::uint64_t callsPerRerun[] = {MAXNOOFRUNS * 49ull * 48 * 2, MAXNOOFRUNS * 254ull * 2,
                                         MAXNOOFRUNS * 75ull * 75 * 2};
  std::vector<std::int64_t> ticks;
  std::vector<std::optional<std::int64_t>> readings;
  // The calls made by each reading: the counting entry's warm-up and timed
  // rerun each run every pass; the other entry counts none.
  std::vector<std::uint64_t> callsAtRead;
  std::uint64_t calls = 0;
  bool faulted = false;
  std::int64_t now = 1000, next = 2000;
  for (std::uint32_t s = 0; s < 2; ++s)
    for (const auto& pair : statistics::sweepOrder(5, s, 2, 3)) {
      if (pair.entry == 1 && faulted) continue;
      // The warm-up rerun: two readings of its own, 7 ticks apart, right
      // before the timed rerun's.
      readings.push_back(now);
      callsAtRead.push_back(calls);
      if (pair.entry == 1 && pair.subBenchmark == 1) {
        faulted = true;
        continue;
      }
      readings.push_back(now + 7);
      readings.push_back(now + 10);
      readings.push_back(now + 10 + next);
      ticks.push_back(next);
      const std::uint64_t rerun = pair.entry == 0 ? callsPerRerun[pair.subBenchmark] : 0;
      for (std::uint64_t k : {1, 1, 2}) callsAtRead.push_back(calls + k * rerun);
      calls += 2 * rerun;
      now += next + 15;
      next += 1000;
    }
  testsupport::callCount = 0;
  testsupport::ScriptedCounter counter(readings, 1000);
  const InterleavedRun run = runInterleavedSweeps(entries, 2, 5);

  EXPECT_EQ(counter.reads(), static_cast<int>(readings.size()));
  ASSERT_EQ(run.reruns.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(run.reruns[i].ticks, ticks[i]) << i;
  EXPECT_EQ(counter.callsAtRead(), callsAtRead);
  EXPECT_EQ(run.failedInSweep[1], 0u);
  EXPECT_FALSE(run.results[1].scored);
  ASSERT_TRUE(run.results[0].scored);
  // Each sub-benchmark's first rerun is its fastest (the counts grow).
  for (const auto& r : run.reruns) {
    if (r.entry != 0 || r.sweep != 0) continue;
    EXPECT_EQ(run.results[0].scores[r.subBenchmark],
              figures::weightedScore(r.ticks, 1000, figures::kSubBenchmarkWeights[r.subBenchmark]));
  }
}

}  // namespace
