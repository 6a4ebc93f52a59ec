// One benchmark with its raw figures kept, the line formatted from it, and
// the figures that judge how far an entry's timings spread.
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

// The fastest rerun sits at a different place in each sub-benchmark (third, first, last), so a
// score taken from a fixed position would fail.
TEST(BenchmarkFigures, KeepsEachSubBenchmarksTicksAndFormatsTheLineFromThem) {
  testsupport::buildDataSets();
  ScriptedCounter counter(
      rerunReadings({2003, 2001, 2000, 2002, 2004, 1000, 1001, 1002, 1003, 1004, 1004, 1003, 1002, 1001, 1000}),
      1000);
  CompareStrFunction = lengthDifference;
  const BenchmarkRun run = benchmark::runBenchmark();
  // Cleared before the checks, because a failing ASSERT returns at once and would leave the global
  // pointing at the candidate for later tests.
  CompareStrFunction = nullptr;

  ASSERT_TRUE(run.scored);
  // The fastest reruns: 1950 x 2 s, 2350 x 1 s, 950 x 1 s.
  EXPECT_EQ(run.scores, (std::array<std::uint32_t, 3>{3900, 2350, 950}));
  ASSERT_EQ(run.ticks.size(), 3u);
  // Ticks stay in the order they were timed; sorting them to find the fastest would fail here.
  EXPECT_EQ(run.ticks[0], (benchmark::RerunTicks{2003, 2001, 2000, 2002, 2004}));
  EXPECT_EQ(run.ticks[2], (benchmark::RerunTicks{1004, 1003, 1002, 1001, 1000}));
  // The last figure is the total: 3900 + 2350 + 950 = 7200.
  EXPECT_EQ(benchmark::benchmarkLineOf("X_a", '4', run), "X_a\t4\t3900\t2350\t950\t7200");
}

TEST(BenchmarkFigures, AFailureKeepsTheTicksOfTheSubBenchmarksBeforeIt) {
  testsupport::buildDataSets();
  auto readings = rerunReadings({10, 11, 12, 13, 14});
  // The eleventh reading: five reruns took two each, so this is the start of sub-benchmark 2's
  // first rerun.
  readings.push_back(std::nullopt);  // sub-benchmark 2 cannot read the counter
  ScriptedCounter counter(readings, 1000);
  CompareStrFunction = lengthDifference;
  const BenchmarkRun run = benchmark::runBenchmark();
  CompareStrFunction = nullptr;

  EXPECT_FALSE(run.scored);
  // A sub-benchmark that fails adds no entry, so the size tells how many completed.
  ASSERT_EQ(run.ticks.size(), 1u);
  EXPECT_EQ(run.ticks[0], (benchmark::RerunTicks{10, 11, 12, 13, 14}));
  // The one place the failure line is built.
  EXPECT_EQ(benchmark::benchmarkLineOf("", 'C', run), "\tC\t9999\t9999\t9999\t9999");
}

struct SpreadCase {
  const char* name;
  std::vector<double> roundTotals;
  // Empty where no percentage can be formed, which differs from a spread of 0.
  std::optional<double> spread;
};
// GoogleTest finds this by argument type and shows the case name in messages instead of the
// struct's raw bytes.
void PrintTo(const SpreadCase& c, std::ostream* out) { *out << c.name; }

class RoundSpread : public testing::TestWithParam<SpreadCase> {};

// For 200, 204 and 202 the width is 4 and the mean of the ends 202, about 1.98 %. The middle value
// plays no part.
TEST_P(RoundSpread, IsTheWidthAgainstTheMeanOfTheTwoEnds) {
  const SpreadCase& c = GetParam();
  const std::optional<double> spread = benchmark::roundSpreadPercent(c.roundTotals);
  // Must stop the test on a mismatch: the block below dereferences both optionals after testing
  // just one.
  ASSERT_EQ(spread.has_value(), c.spread.has_value());
  if (spread) {
    EXPECT_NEAR(*spread, *c.spread, 1e-9);
  }
}

// A single round is its own smallest and largest, hence 0; two zero totals have a mean of 0, which
// cannot be divided by.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundSpread,
    testing::Values(SpreadCase{"LargestAgainstSmallest", {200, 204, 202}, 100.0 * 4 / 202},
                    SpreadCase{"OrderDoesNotMatter", {220, 200}, 100.0 * 20 / 210},
                    SpreadCase{"OneRoundHasNone", {200}, 0.0},
                    SpreadCase{"NoRounds", {}, std::nullopt},
                    SpreadCase{"NothingToMeasureAgainst", {0, 0}, std::nullopt}));

struct ScatterCase {
  const char* name;
  // One list of tick counts for each sub-benchmark; their lengths may differ.
  std::array<std::vector<std::int64_t>, 3> reruns;
  std::optional<double> scatter;
};
void PrintTo(const ScatterCase& c, std::ostream* out) { *out << c.name; }

class RerunScatter : public testing::TestWithParam<ScatterCase> {};

// For 100, 110, 106, 104 and 200 the median is 106 and the fastest 100, so 6 %. The outlier 200
// does not move it.
TEST_P(RerunScatter, IsTheWidestSubBenchmarksMedianAgainstItsFastest) {
  const ScatterCase& c = GetParam();
  const std::optional<double> scatter = benchmark::rerunScatterPercent(c.reruns);
  ASSERT_EQ(scatter.has_value(), c.scatter.has_value());
  if (scatter) {
    EXPECT_NEAR(*scatter, *c.scatter, 1e-9);
  }
}

// The order of the reruns does not matter.
const std::vector<std::int64_t> kSteady{100, 101, 100, 102, 100};  // median 100: 0 %
const std::vector<std::int64_t> kWobbly{130, 100, 103, 180, 101};  // median 103: 3 %
const std::vector<std::int64_t> kNoisy{100, 110, 106, 104, 200};   // median 106: 6 %

// In the even case the middle two are 104 and 105, so 104.5 against 100 gives 4.5 %. One list that
// is empty or has a fastest of 0 voids the whole figure, though the other two are steady.
INSTANTIATE_TEST_SUITE_P(
    Cases, RerunScatter,
    testing::Values(ScatterCase{"Steady", {kSteady, kSteady, kSteady}, 0.0},
                    ScatterCase{"TheWidestSubBenchmarkCounts", {kSteady, kWobbly, kNoisy}, 6.0},
                    // Ten reruns of two rounds: the mean of the middle two.
                    ScatterCase{"AnEvenCount",
                                {std::vector<std::int64_t>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109},
                                 kSteady, kSteady},
                                4.5},
                    ScatterCase{"ASubBenchmarkWithoutReruns", {kSteady, {}, kSteady}, std::nullopt},
                    ScatterCase{"ANonPositiveFastest", {kSteady, {0, 5}, kSteady}, std::nullopt}));

}  // namespace
