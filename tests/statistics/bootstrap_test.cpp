// The paired bootstrap of median sweep totals and the intervals drawn from it.
#include "statistics/bootstrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tests/statistics/sweep_fixtures.h"

namespace {

using statistics::bootstrapMedians;
using statistics::Resampled;
using statistics::SweepTotals;

TEST(Median, OfOddEvenAndNoValues) {
  EXPECT_EQ(statistics::median({5, 1, 3}), 3.0);
  EXPECT_EQ(statistics::median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(statistics::median({}), std::nullopt);
}

TEST(PercentileInterval, InterpolatesBetweenOrderStatisticsAndSkipsMissingResamples) {
  Resampled figure;
  for (int i = 100; i >= 0; --i) figure.resamples.push_back(i);
  figure.resamples.push_back(NAN);
  const auto interval = statistics::percentileInterval(figure);
  ASSERT_TRUE(interval);
  EXPECT_NEAR(interval->low, 2.5, 1e-9);
  EXPECT_NEAR(interval->high, 97.5, 1e-9);
  EXPECT_FALSE(statistics::percentileInterval(Resampled{1.0, {NAN, NAN}}));
}

TEST(MedianBootstrap, ResamplesWholeSweepsWithTheSameIndicesForEveryEntry) {
  // Entry 1 is entry 0 doubled and entry 2 is entry 0 plus 5, sweep by
  // sweep: only paired resampling keeps both relations in every resample.
  SweepTotals totals = testsupport::simulatedSweeps({100}, 15, 3, {.noise = 0.3});
  for (auto& row : totals) {
    row.push_back(*row[0] * 2);
    row.push_back(*row[0] + 5);
  }
  const auto boot = bootstrapMedians(totals, 11, 500);
  ASSERT_TRUE(boot.medians[0] && boot.medians[1] && boot.medians[2]);
  std::vector<double> values;
  for (const auto& row : totals) values.push_back(*row[0]);
  EXPECT_EQ(boot.medians[0]->estimate, statistics::median(values));
  for (std::size_t r = 0; r < 500; ++r) {
    const double m = boot.medians[0]->resamples[r];
    // 15 sweeps drawn: the median is one of the entry's own totals.
    ASSERT_NE(std::find(values.begin(), values.end(), m), values.end());
    EXPECT_DOUBLE_EQ(boot.medians[1]->resamples[r], 2 * m);
    EXPECT_DOUBLE_EQ(boot.medians[2]->resamples[r], m + 5);
  }
  // The resamples vary: the noise is wide enough to move the median.
  const auto [low, high] = std::minmax_element(boot.medians[0]->resamples.begin(), boot.medians[0]->resamples.end());
  EXPECT_LT(*low, *high);
  const auto interval = statistics::percentileInterval(*boot.medians[0]);
  ASSERT_TRUE(interval);
  EXPECT_TRUE(interval->contains(boot.medians[0]->estimate));
}

TEST(MedianBootstrap, RepeatsForItsSeed) {
  const SweepTotals totals = testsupport::simulatedSweeps({100, 120}, 12, 5, {.noise = 0.1});
  const auto a = bootstrapMedians(totals, 77, 200), b = bootstrapMedians(totals, 77, 200);
  const auto c = bootstrapMedians(totals, 78, 200);
  EXPECT_EQ(a.seed, 77u);
  EXPECT_EQ(a.medians[1]->resamples, b.medians[1]->resamples);
  EXPECT_NE(a.medians[1]->resamples, c.medians[1]->resamples);
}

TEST(MedianBootstrap, GivesNoIntervalBelowNineSweepsAndMedianOfPresentTotalsOtherwise) {
  SweepTotals totals = testsupport::simulatedSweeps({100, 100, 100}, 12, 9, {.noise = 0.1});
  // Entry 1 faulted in sweep 8 (8 sweeps left); entry 2 missed sweeps 0 and 5.
  for (std::size_t s = 8; s < 12; ++s) totals[s][1].reset();
  totals[0][2].reset();
  totals[5][2].reset();
  const auto boot = bootstrapMedians(totals, 1, 300);
  EXPECT_EQ(boot.sweepCounts, (std::vector<std::size_t>{12, 8, 10}));
  EXPECT_TRUE(boot.medians[0]);
  EXPECT_FALSE(boot.medians[1]);
  ASSERT_TRUE(boot.medians[2]);
  std::vector<double> present;
  for (const auto& row : totals)
    if (row[2]) present.push_back(*row[2]);
  for (double m : boot.medians[2]->resamples) {
    if (std::isnan(m)) continue;  // a resample that drew none of its sweeps
    // Any resampled median is a present total or the mean of two of them.
    bool formed = false;
    for (double x : present)
      for (double y : present) formed = formed || std::abs((x + y) / 2 - m) < 1e-9;
    ASSERT_TRUE(formed) << m;
  }
}

TEST(MedianBootstrap, RejectsRowsOfDifferentLengths) {
  SweepTotals totals{{1.0, 2.0}, {1.0}};
  EXPECT_THROW(bootstrapMedians(totals, 0, 10), std::invalid_argument);
}

TEST(Separation, IdenticalFiguresAreNotSeparatedAndAPlantedDifferenceIs) {
  // A slow phase every few sweeps slows everybody by up to 40 %; the pair's
  // ratio still shows a 20 % difference but not a nonexistent one.
  const testsupport::SimulatedMachine drifting{.noise = 0.05, .slowPhaseChance = 0.15, .slowdown = 0.4};
  SweepTotals totals = testsupport::simulatedSweeps({100, 100, 120, 101}, 15, 21, drifting);
  for (auto& row : totals) row[1] = row[0];
  const auto boot = bootstrapMedians(totals, 4, 2000);
  const Resampled &a = *boot.medians[0], &same = *boot.medians[1], &slower = *boot.medians[2],
                  &near = *boot.medians[3];
  const auto identical = statistics::ratioInterval(a, same);
  ASSERT_TRUE(identical);
  EXPECT_TRUE(identical->contains(1.0));
  EXPECT_FALSE(statistics::separated(a, same));
  EXPECT_TRUE(statistics::separated(a, slower));
  EXPECT_TRUE(statistics::separated(slower, a));
  EXPECT_FALSE(statistics::separated(a, near));
  const auto ratio = statistics::ratioInterval(slower, a);
  EXPECT_TRUE(ratio->contains(1.2)) << ratio->low << " " << ratio->high;
}

TEST(ResampledArithmetic, FastestGeometricMeanAndMismatchedSizes) {
  const Resampled a{4, {4, 1, NAN}}, b{2, {8, 2, 3}};
  const Resampled fastest = statistics::fastestOf({&a, &b});
  EXPECT_EQ(fastest.estimate, 2);
  EXPECT_EQ(fastest.resamples, (std::vector<double>{4, 1, 3}));
  const Resampled mean = statistics::geometricMeanOf({&a, &b});
  EXPECT_DOUBLE_EQ(mean.estimate, std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(mean.resamples[0], std::sqrt(32.0));
  EXPECT_TRUE(std::isnan(mean.resamples[2]));
  const Resampled shorter{1, {1}};
  EXPECT_THROW(statistics::ratioOf(a, shorter), std::invalid_argument);
  EXPECT_THROW(statistics::fastestOf({}), std::invalid_argument);
}

}  // namespace
