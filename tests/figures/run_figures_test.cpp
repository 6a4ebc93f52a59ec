// What the figures room reads from a run's reruns: sweep totals, the spread
// of round totals, the scatter of reruns, the figures of a whole run.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "figures/entry_figures.h"
#include "figures/reruns.h"
#include "figures/spread.h"

namespace {

// Checks four figures derived from a run's measured values against results worked out by hand: the
// spread of a pair, the sweep totals, the spread of round totals and the scatter of reruns. The
// last two are table-driven, each struct pairing an input with the optional result expected of it.
// A missing result is part of what is tested: input that lacks a part or leaves nothing to divide
// by must give an empty optional, not zero.
TEST(Spread, IsTheDifferenceOverTheMeanOfThePairAndNothingWithoutAMean) {
  // The window's alignment and repeat analyses show these figures.
  for (const auto& [a, b, percent] : std::vector<std::tuple<double, double, double>>{
           {1000, 1100, 9.5}, {1000, 1050, 4.9}, {1060, 1000, 5.8}, {1000, 1000, 0.0}, {-5, 5, 0}}) {
    const std::optional<double> spread = figures::spreadPercent(a, b);
    // The pair -5 and 5 lands here: its mean is zero, so the 0 in its row is never compared.
    if (a + b == 0) {
      EXPECT_FALSE(spread) << a << " " << b;
    } else {
      ASSERT_TRUE(spread);
      // The table is rounded to one decimal, hence the tolerance: 1000 and 1100 give 100 / 1050,
      // or 9.52 %, against 9.5.
      EXPECT_NEAR(*spread, percent, 0.05) << a << " " << b;
    }
  }
  EXPECT_FALSE(figures::spreadPercent(0, 0));
}

TEST(SweepTotals, FromRecordedRerunsNeedEachSubBenchmarkOnceInTheSweep) {
  // The third number counts sub-benchmarks from zero, while the remarks beside the rows count from
  // one.
  const std::vector<figures::Rerun> reruns{
      {0, 0, 0, 100}, {0, 0, 1, 200}, {0, 0, 2, 300},  // complete
      {0, 1, 0, 100}, {0, 1, 1, 200},                  // sub-benchmark 3 missing
      {1, 0, 0, 100}, {1, 0, 1, 200}, {1, 0, 1, 200},  // sub-benchmark 2 twice
      {1, 1, 2, 300}, {1, 1, 1, 200}, {1, 1, 0, 100},  // any order
      {2, 0, 0, 1},   {0, 2, 0, 1},                    // outside the run: ignored
  };
  const statistics::SweepTotals totals = figures::sweepTotalsOf(reruns, 2, 2, 100);
  // Comes to 9500; the weights go with the sub-benchmarks, so the reversed rows of the fourth
  // group must reach the same total.
  const double complete = (1950 * 100 + 2350 * 200 + 950 * 300) / 100.0;
  EXPECT_EQ(totals, (statistics::SweepTotals{{complete, std::nullopt}, {std::nullopt, complete}}));
}

struct SpreadCase {
  const char* name;
  std::vector<double> roundTotals;
  std::optional<double> spread;
};
void PrintTo(const SpreadCase& c, std::ostream* out) { *out << c.name; }

class RoundSpread : public testing::TestWithParam<SpreadCase> {};

TEST_P(RoundSpread, IsTheWidthAgainstTheMeanOfTheTwoEnds) {
  const SpreadCase& c = GetParam();
  const std::optional<double> spread = figures::roundSpreadPercent(c.roundTotals);
  // Stops on a mismatch, so that the expected value is only dereferenced below when it exists.
  ASSERT_EQ(spread.has_value(), c.spread.has_value());
  if (spread) {
    EXPECT_NEAR(*spread, *c.spread, 1e-9);
  }
}

// In the first case the ends are 200 and 204, so the width 4 is taken against 202, whatever lies
// between. A single round is both ends at once and gives 0, whereas two zero totals have no mean
// to divide by.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundSpread,
    testing::Values(SpreadCase{"LargestAgainstSmallest", {200, 204, 202}, 100.0 * 4 / 202},
                    SpreadCase{"OrderDoesNotMatter", {220, 200}, 100.0 * 20 / 210},
                    SpreadCase{"OneRoundHasNone", {200}, 0.0},
                    SpreadCase{"NoRounds", {}, std::nullopt},
                    SpreadCase{"NothingToMeasureAgainst", {0, 0}, std::nullopt}));

struct ScatterCase {
  const char* name;
  std::array<std::vector<std::int64_t>, 3> reruns;
  std::optional<double> scatter;
};
void PrintTo(const ScatterCase& c, std::ostream* out) { *out << c.name; }

class RerunScatter : public testing::TestWithParam<ScatterCase> {};

TEST_P(RerunScatter, IsTheWidestSubBenchmarksMedianAgainstItsFastest) {
  const ScatterCase& c = GetParam();
  const std::optional<double> scatter = figures::rerunScatterPercent(c.reruns);
  ASSERT_EQ(scatter.has_value(), c.scatter.has_value());
  if (scatter) {
    EXPECT_NEAR(*scatter, *c.scatter, 1e-9);
  }
}

// The order of the reruns does not matter.
const std::vector<std::int64_t> kSteady{100, 101, 100, 102, 100};  // median 100: 0 %
const std::vector<std::int64_t> kWobbly{130, 100, 103, 180, 101};  // median 103: 3 %
const std::vector<std::int64_t> kNoisy{100, 110, 106, 104, 200};   // median 106: 6 %

// For ten reruns the median is 104.5 over a fastest of 100, hence 4.5. One sub-benchmark that is
// empty or has a fastest of 0 removes the whole figure, even when the other two are steady.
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
