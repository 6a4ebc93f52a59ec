// Figures from each part's reruns and their paired bootstrap; rank
// intervals over the resamples.
#include "statistics/figure_bootstrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "statistics/rank_intervals.h"
#include "tests/statistics/sweep_fixtures.h"

namespace {

using statistics::FigureRule;
using statistics::PartStatistic;
using statistics::ResampleMethod;
using statistics::ResampleScheme;

const testsupport::SimulatedHost kBusyHost{.slowChance = {0.4, 0.2, 0.3}};

TEST(PartStatistic, OfEachRule) {
  const std::vector<double> values{5, 1, 4, 2, 3};
  struct Case {
    FigureRule rule;
    std::vector<double> values;
    double expected;
  };
  const Case cases[] = {
      {{PartStatistic::Fastest}, values, 1},
      {{PartStatistic::Median}, values, 3},
      {{PartStatistic::Median}, {4, 1, 3, 2}, 2.5},
      {{PartStatistic::Quantile, 0.25}, values, 2},
      {{PartStatistic::Quantile, 0.10}, values, 1.4},
      // Two values: the beta weights around the middle are equal halves.
      {{PartStatistic::HarrellDavis, 0.5}, {1, 3}, 2},
      {{PartStatistic::HarrellDavis, 0.25}, {7, 7, 7, 7}, 7},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(*statistics::partStatistic(c.values, c.rule), c.expected, 1e-12) << figureRuleName(c.rule);
  EXPECT_FALSE(statistics::partStatistic({}, {PartStatistic::Fastest}));
  // Harrell-Davis mirrors: the p estimate of x is minus the 1 - p estimate of -x,
  // and it lies near the quantile it estimates.
  const std::vector<double> skewed{1, 1.01, 1.02, 1.3, 1.4, 1.02, 1.005, 1.35, 1.0, 1.01};
  std::vector<double> negated;
  for (double v : skewed) negated.push_back(-v);
  const double low = *statistics::partStatistic(skewed, {PartStatistic::HarrellDavis, 0.2});
  EXPECT_NEAR(low, -*statistics::partStatistic(negated, {PartStatistic::HarrellDavis, 0.8}), 1e-12);
  EXPECT_GT(low, 1.0);
  EXPECT_LT(low, 1.1);
}

TEST(FigureRuleNames, RoundTripAndRejectOthers) {
  for (const char* name : {"fastest", "median", "sweep-total-median", "quantile-0.25", "harrell-davis-0.1"})
    EXPECT_EQ(statistics::figureRuleName(*statistics::figureRuleNamed(name)), name);
  for (const char* name : {"", "quantile-", "quantile-1", "quantile-0.2x", "harrell-davis-0", "mean"})
    EXPECT_FALSE(statistics::figureRuleNamed(name)) << name;
}

TEST(FigureBootstrap, TheMedianOfSweepTotalsDrawsWhatTheMedianBootstrapDraws) {
  const auto parts = testsupport::simulatedReruns({1000, 1010, 1200}, 15, 5, kBusyHost);
  statistics::SweepTotals totals;
  for (const auto& sweep : parts) {
    totals.emplace_back();
    for (const auto& entry : sweep) totals.back().push_back(*entry[0] + *entry[1] + *entry[2]);
  }
  const auto medians = statistics::bootstrapMedians(totals, 9, 300);
  const auto figures = statistics::bootstrapFigures(parts, {PartStatistic::Median, 0.5, true}, 9, {}, 300);
  for (std::size_t e = 0; e < 3; ++e) {
    ASSERT_TRUE(figures.figures[e]);
    EXPECT_DOUBLE_EQ(figures.figures[e]->estimate, medians.medians[e]->estimate);
    for (std::size_t r = 0; r < 300; ++r)
      EXPECT_DOUBLE_EQ(figures.figures[e]->resamples[r], medians.medians[e]->resamples[r]);
  }
}

TEST(FigureBootstrap, EntriesStayPairedUnderEveryRuleAndScheme) {
  // Entry 1 is entry 0 doubled in every rerun: the ratio is 2 in every
  // resample, however the sweeps are drawn and the deviations shrunk.
  auto parts = testsupport::simulatedReruns({1000}, 15, 3, kBusyHost);
  for (auto& sweep : parts) {
    sweep.push_back(sweep[0]);
    for (auto& value : sweep[1]) *value *= 2;
  }
  const FigureRule rules[] = {{PartStatistic::Fastest},
                              {PartStatistic::Quantile, 0.1},
                              {PartStatistic::HarrellDavis, 0.25},
                              {PartStatistic::Median, 0.5, true}};
  const ResampleMethod methods[] = {{}, {ResampleScheme::MOutOfN, 0.5, 0.5}};
  for (const FigureRule& rule : rules)
    for (const ResampleMethod& method : methods) {
      const auto boot = statistics::bootstrapFigures(parts, rule, 1, method, 200);
      ASSERT_TRUE(boot.figures[0] && boot.figures[1]);
      const auto ratio = statistics::ratioOf(*boot.figures[1], *boot.figures[0]);
      for (double r : ratio.resamples) ASSERT_NEAR(r, 2.0, 1e-12) << figureRuleName(rule);
      const auto interval = statistics::percentileInterval(*boot.figures[0]);
      EXPECT_LT(interval->low, interval->high) << figureRuleName(rule);
    }
}

TEST(FigureBootstrap, ShrunkDeviationsNarrowTheInterval) {
  const auto parts = testsupport::simulatedReruns({1000}, 15, 8, kBusyHost);
  const FigureRule rule{PartStatistic::Quantile, 0.25};
  const auto width = [&](const ResampleMethod& method) {
    const auto boot = statistics::bootstrapFigures(parts, rule, 2, method, 2000);
    const auto interval = statistics::percentileInterval(*boot.figures[0]);
    return interval->high - interval->low;
  };
  // m = n drawn and shrunk by (n/n)^0.5 is the plain bootstrap.
  EXPECT_DOUBLE_EQ(width({ResampleScheme::MOutOfN, 1.0, 0.5}), width({}));
  EXPECT_LT(width({ResampleScheme::MOutOfN, 0.5, 4.0}), width({ResampleScheme::MOutOfN, 0.5, 0.0}));
}

TEST(FigureBootstrap, EntriesWithTooFewOrNoValuesGetNoInterval) {
  auto parts = testsupport::simulatedReruns({1000, 1000, 1000}, 12, 4, {});
  // Entry 1 faulted in sweep 4 of sub-benchmark 2: four sweeps too few.
  for (std::size_t s = 4; s < 12; ++s) parts[s][1][1].reset();
  // Entry 2 never ran sub-benchmark 3.
  for (auto& sweep : parts) sweep[2][2].reset();
  const auto boot = statistics::bootstrapFigures(parts, {PartStatistic::Fastest}, 1, {}, 50);
  EXPECT_TRUE(boot.figures[0]);
  EXPECT_EQ(boot.sweepCounts[1], 4u);
  EXPECT_TRUE(boot.estimates[1]);
  EXPECT_FALSE(boot.figures[1]);
  EXPECT_FALSE(boot.estimates[2]);
  EXPECT_FALSE(boot.figures[2]);

  parts[3].pop_back();
  EXPECT_THROW(statistics::bootstrapFigures(parts, {}, 1), std::invalid_argument);
  parts[3].push_back(parts[2][0]);
  parts[3][2].pop_back();
  EXPECT_THROW(statistics::bootstrapFigures(parts, {}, 1), std::invalid_argument);
}

statistics::Resampled figure(double estimate, std::vector<double> resamples) {
  return statistics::Resampled{estimate, std::move(resamples)};
}

TEST(RankIntervals, FromTheRanksInEachResample) {
  // a is always first; b and c swap in half the resamples; d has no number
  // in one resample and counts as slowest there (where it stands anyway);
  // the null figure takes no part.
  const auto a = figure(1, {1, 1, 1, 1});
  const auto b = figure(2, {2, 3, 2, 3});
  const auto c = figure(2.5, {3, 2, 3, 2});
  const auto d = figure(4, {4, 4, NAN, 4});
  const auto ranks = statistics::rankIntervals({&c, &a, &d, nullptr, &b});
  ASSERT_EQ(ranks.size(), 5u);
  EXPECT_FALSE(ranks[3]);
  const int expected[][3] = {{3, 2, 3}, {1, 1, 1}, {4, 4, 4}, {}, {2, 2, 3}};
  for (std::size_t i : {0u, 1u, 2u, 4u}) {
    EXPECT_EQ(ranks[i]->rank, expected[i][0]) << i;
    EXPECT_EQ(ranks[i]->low, expected[i][1]) << i;
    EXPECT_EQ(ranks[i]->high, expected[i][2]) << i;
  }
  EXPECT_EQ(statistics::rankIntervalText(*ranks[0]), "2\u20133");
  EXPECT_EQ(statistics::rankIntervalText(*ranks[1]), "1");
  // An estimate its resamples never reach: the interval still holds its rank.
  const auto lucky = figure(0.5, {5, 5, 5, 5});
  const auto held = statistics::rankIntervals({&a, &lucky});
  EXPECT_EQ(held[1]->rank, 1);
  EXPECT_EQ(held[1]->low, 1);
  EXPECT_EQ(held[1]->high, 2);
  // Equal in every resample: the resamples cannot tell them apart.
  const auto twin = figure(3, {3, 3, 3, 3});
  const auto same = statistics::rankIntervals({&twin, &twin});
  EXPECT_EQ(statistics::rankIntervalText(*same[0]), "1");
  EXPECT_EQ(same[1]->rank, 2);
  EXPECT_EQ(statistics::rankIntervalText(*same[1]), "1\u20132");
  const auto other = figure(1, {1, 1});
  EXPECT_THROW(statistics::rankIntervals({&a, &other}), std::invalid_argument);
}

TEST(IntervalHoldingEstimate, WidensOnlyWhereTheEstimateLiesOutside) {
  const auto inside = statistics::intervalHoldingEstimate(figure(2, {1, 2, 3}));
  const auto plain = statistics::percentileInterval(figure(2, {1, 2, 3}));
  EXPECT_EQ(inside->low, plain->low);
  EXPECT_EQ(inside->high, plain->high);
  const auto outside = statistics::intervalHoldingEstimate(figure(0.5, {1, 2, 3}));
  EXPECT_EQ(outside->low, 0.5);
  EXPECT_EQ(outside->high, plain->high);
}

}  // namespace
