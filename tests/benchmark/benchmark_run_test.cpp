// One benchmark with its raw figures kept, the line formatted from it, and
// the judgement of an entry's spread over its rounds.
#include "benchmark/benchmark_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "candidates/CompareStr.h"
#include "tests/benchmark/test_support.h"

namespace {

using benchmark::BenchmarkRun;
using testsupport::rerunReadings;
using testsupport::ScriptedCounter;

TEST(BenchmarkFigures, KeepsEachSubBenchmarksTicksAndFormatsTheLineFromThem) {
  testsupport::buildDataSets();
  ScriptedCounter counter(
      rerunReadings({2003, 2001, 2000, 2002, 2004, 1000, 1001, 1002, 1003, 1004, 1004, 1003, 1002, 1001, 1000}),
      1000);
  CompareStrFunction = lengthDifference;
  const BenchmarkRun run = benchmark::runBenchmark();
  CompareStrFunction = nullptr;

  ASSERT_TRUE(run.scored);
  // The fastest reruns: 1950 x 2 s, 2350 x 1 s, 950 x 1 s.
  EXPECT_EQ(run.scores, (std::array<std::uint32_t, 3>{3900, 2350, 950}));
  ASSERT_EQ(run.ticks.size(), 3u);
  EXPECT_EQ(run.ticks[0], (benchmark::RerunTicks{2003, 2001, 2000, 2002, 2004}));
  EXPECT_EQ(run.ticks[2], (benchmark::RerunTicks{1004, 1003, 1002, 1001, 1000}));
  EXPECT_EQ(benchmark::benchmarkLineOf("X_a", '4', run), "X_a\t4\t3900\t2350\t950\t7200");
}

TEST(BenchmarkFigures, AFailureKeepsTheTicksOfTheSubBenchmarksBeforeIt) {
  testsupport::buildDataSets();
  auto readings = rerunReadings({10, 11, 12, 13, 14});
  readings.push_back(std::nullopt);  // sub-benchmark 2 cannot read the counter
  ScriptedCounter counter(readings, 1000);
  CompareStrFunction = lengthDifference;
  const BenchmarkRun run = benchmark::runBenchmark();
  CompareStrFunction = nullptr;

  EXPECT_FALSE(run.scored);
  ASSERT_EQ(run.ticks.size(), 1u);
  EXPECT_EQ(run.ticks[0], (benchmark::RerunTicks{10, 11, 12, 13, 14}));
  // The one place the failure line is built.
  EXPECT_EQ(benchmark::benchmarkLineOf("", 'C', run), "\tC\t9999\t9999\t9999\t9999");
}

BenchmarkRun scored(std::uint32_t s1, std::uint32_t s2, std::uint32_t s3,
                    std::vector<benchmark::RerunTicks> ticks = {}) {
  BenchmarkRun run;
  run.scored = true;
  run.scores = {s1, s2, s3};
  run.ticks = std::move(ticks);
  return run;
}

BenchmarkRun failed() { return BenchmarkRun{}; }

struct SpreadCase {
  const char* name;
  std::vector<BenchmarkRun> rounds;
  std::optional<double> spread;
  bool unstable;
  std::optional<std::uint32_t> bestTotal;
};
void PrintTo(const SpreadCase& c, std::ostream* out) { *out << c.name; }

class Spread : public testing::TestWithParam<SpreadCase> {};

TEST_P(Spread, OverRoundsOrOverReruns) {
  const SpreadCase& c = GetParam();
  const std::optional<double> spread = benchmark::spreadPercent(c.rounds);
  ASSERT_EQ(spread.has_value(), c.spread.has_value());
  if (spread) {
    EXPECT_NEAR(*spread, *c.spread, 1e-9);
  }
  EXPECT_EQ(benchmark::isUnstable(c.rounds), c.unstable);
  const std::optional<BenchmarkRun> best = benchmark::bestRound(c.rounds);
  ASSERT_EQ(best.has_value(), c.bestTotal.has_value());
  if (best) {
    EXPECT_EQ(best->total(), *c.bestTotal);
  }
}

// One round: the widest (median - fastest) / fastest of the three
// sub-benchmarks' five reruns; the order of the reruns does not matter.
const benchmark::RerunTicks kSteady{100, 101, 100, 102, 100};   // median 100: 0 %
const benchmark::RerunTicks kWobbly{130, 100, 103, 180, 101};   // median 103: 3 %
const benchmark::RerunTicks kNoisy{100, 110, 106, 104, 200};    // median 106: 6 %

INSTANTIATE_TEST_SUITE_P(
    Cases, Spread,
    testing::Values(
        SpreadCase{"OneSteadyRound", {scored(1, 2, 3, {kSteady, kSteady, kSteady})}, 0.0, false, 6},
        SpreadCase{"OneRoundWidestSubBenchmarkCounts", {scored(1, 2, 3, {kSteady, kWobbly, kSteady})},
                   3.0, false, 6},
        SpreadCase{"OneRoundAboveTheLimit", {scored(1, 2, 3, {kNoisy, kSteady, kWobbly})}, 6.0, true, 6},
        SpreadCase{"RoundsSlowestAgainstFastest", {scored(100, 50, 50), scored(102, 50, 52), scored(101, 50, 50)},
                   2.0, false, 200},
        SpreadCase{"RoundsAboveTheLimit", {scored(100, 50, 50), scored(120, 50, 50)}, 10.0, true, 200},
        SpreadCase{"ExactlyAtTheLimitIsStable", {scored(100, 50, 50), scored(110, 50, 50)}, 5.0, false, 200},
        SpreadCase{"A9999RoundIsUnstableAndNeverBest", {failed(), scored(100, 50, 50), scored(100, 50, 51)},
                   0.5, true, 200},
        SpreadCase{"Every9999", {failed(), failed()}, std::nullopt, true, std::nullopt},
        SpreadCase{"One9999Round", {failed()}, std::nullopt, true, std::nullopt}));

}  // namespace
