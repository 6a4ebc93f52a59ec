// Algorithm against algorithm on one machine and over machines, and the
// ranking of algorithms.
#include "figures/verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/statistics/sweep_fixtures.h"

namespace {

using statistics::SweepTotals;
using figures::Verdict;

// Runs simulated sweeps with planted differences through the bootstrap and checks what the
// comparison and the ranking make of them. The totals behave as times, so a larger planted number
// means a slower algorithm. Verdicts are tested on one machine and then over several, where
// machines with too few sweeps must drop out; the ranking test builds its own totals to add an
// algorithm that was hardly measured. Seeds are fixed, and the tolerances leave room for the
// simulated noise.
const testsupport::SimulatedMachine kDrifting{.noise = 0.05, .slowPhaseChance = 0.15, .slowdown = 0.4};

// Entries 0-3 are algorithm A's copies, 4-7 B's; copy placement costs a
// little, and copy 2 of A is the well-placed one.
statistics::MedianBootstrap machineWith(double speedA, double speedB, std::uint32_t sweeps,
                                        std::uint32_t seed) {
  // The factor is 1 for entry 2 of A and entry 5 of B, so the best copies differ by exactly speedB
  // / speedA and the tests can expect that ratio.
  const std::vector<double> speeds{speedA * 1.06, speedA * 1.04, speedA, speedA * 1.05,
                                   speedB * 1.03, speedB,        speedB * 1.05, speedB * 1.04};
  // One seed drives both the simulated sweeps and the 2000 resamples.
  return statistics::bootstrapMedians(testsupport::simulatedSweeps(speeds, sweeps, seed, kDrifting), seed, 2000);
}
// These indices must follow the order of the speeds in machineWith.
const std::vector<std::size_t> kA{0, 1, 2, 3}, kB{4, 5, 6, 7};

struct VerdictCase {
  const char* name;
  double speedA, speedB;
  std::uint32_t sweeps;
  Verdict verdict;
};
void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }
class OneMachine : public testing::TestWithParam<VerdictCase> {};

TEST_P(OneMachine, SaysWhatTheIntervalSupports) {
  const VerdictCase& c = GetParam();
  const figures::Comparison result = figures::compareAlgorithms(machineWith(c.speedA, c.speedB, c.sweeps, 8), kA, kB);
  EXPECT_EQ(result.verdict, c.verdict) << figures::verdictText(result.verdict);
  // Without enough sweeps there is no percentage to check, and the assertion below would fail.
  if (c.verdict == Verdict::TooFewSweeps) {
    EXPECT_FALSE(result.percentFaster);
    return;
  }
  ASSERT_TRUE(result.percentFaster && result.percentInterval);
  EXPECT_TRUE(result.percentInterval->contains(*result.percentFaster));
  // (B / A - 1) x 100 of the best copies.
  EXPECT_NEAR(*result.percentFaster, (c.speedB / c.speedA - 1) * 100, 3.0);
}

// The percentage is relative to A: 100 against 125 expects +25, and 125 against 100 expects -20.
// Eight sweeps is one short of the nine a verdict needs, even with a clear difference planted.
INSTANTIATE_TEST_SUITE_P(Planted, OneMachine,
                         testing::Values(VerdictCase{"A20PercentFaster", 100, 125, 15, Verdict::Faster},
                                         VerdictCase{"A20PercentSlower", 125, 100, 15, Verdict::Slower},
                                         VerdictCase{"Identical", 100, 100, 15, Verdict::NoDifferenceShown},
                                         VerdictCase{"EightSweeps", 100, 125, 8, Verdict::TooFewSweeps}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Verdict, Texts) {
  EXPECT_EQ(figures::verdictText(Verdict::Faster), "faster");
  EXPECT_EQ(figures::verdictText(Verdict::Slower), "slower");
  EXPECT_EQ(figures::verdictText(Verdict::NoDifferenceShown), "no difference shown");
  EXPECT_EQ(figures::verdictText(Verdict::TooFewSweeps), "fewer than 9 sweeps: no verdict");
}

TEST(Verdict, TheFastestCopyIsChosenInEachResample) {
  const auto machine = machineWith(100, 125, 15, 3);
  const auto figure = figures::algorithmFigure(machine, kA);
  ASSERT_TRUE(figure);
  // The minimum is taken afresh in each resample, because the copy that is fastest may change from
  // one to the next; following a single copy would miss that.
  for (std::size_t r = 0; r < figure->resamples.size(); ++r) {
    double fastest = machine.medians[0]->resamples[r];
    for (std::size_t copy : kA) fastest = std::min(fastest, machine.medians[copy]->resamples[r]);
    ASSERT_EQ(figure->resamples[r], fastest);
  }
}

TEST(Verdict, OverMachinesTakesTheGeometricMeanOfMachinesWithEnoughSweeps) {
  const auto one = figures::compareAlgorithms(machineWith(100, 110, 15, 1), kA, kB);
  const auto two = figures::compareAlgorithms(machineWith(100, 140, 15, 2), kA, kB);
  // Planted the other way round and with only 6 sweeps. Ratios near 1.1 and 1.4 average to about
  // 1.24, but counting this 0.5 as well would pull the mean to about 0.92 and turn the verdict.
  const auto few = figures::compareAlgorithms(machineWith(100, 50, 6, 3), kA, kB);
  const auto overall = figures::compareOverMachines({one, two, few});
  EXPECT_EQ(overall.machines, 2u);
  EXPECT_EQ(overall.verdict, Verdict::Faster);
  EXPECT_NEAR(overall.speedRatio.estimate, std::sqrt(one.speedRatio.estimate * two.speedRatio.estimate), 1e-12);
  EXPECT_EQ(figures::compareOverMachines({few}).verdict, Verdict::TooFewSweeps);
}

TEST(RankAlgorithms, FastestFirstWithRankIntervalsAndTheNextOnesRatio) {
  // Algorithms: 0 and 2 alike, 1 clearly slower, 3 without enough sweeps.
  SweepTotals totals = testsupport::simulatedSweeps({100, 130, 100.5}, 15, 6, kDrifting);
  // Gives algorithm 3 a total in 5 of the 15 sweeps. Its 50 is the lowest value of all, yet it
  // must come last and unranked.
  for (std::size_t s = 0; s < totals.size(); ++s) totals[s].push_back(s < 5 ? std::optional<double>(50) : std::nullopt);
  const auto machine = statistics::bootstrapMedians(totals, 6, 2000);
  const auto table = figures::rankAlgorithms(machine, {{0}, {1}, {2}, {3}});
  ASSERT_EQ(table.size(), 4u);
  std::vector<std::size_t> order;
  std::vector<std::string> ranks;
  for (const auto& row : table) {
    order.push_back(row.algorithm);
    ranks.push_back(row.rank ? statistics::rankIntervalText(*row.rank) : "-");
  }
  // The first two places are left unchecked, since algorithms 0 and 2 lie only 0.5 % apart and
  // either may lead.
  EXPECT_EQ(order[2], 1u);
  EXPECT_EQ(order[3], 3u);
  EXPECT_EQ(ranks, (std::vector<std::string>{"1\u20132", "1\u20132", "3", "-"}));
  // Alike: the ratio to the next holds 1; 30 % slower: it does not.
  ASSERT_TRUE(table[0].nextRatio && table[1].nextRatio);
  EXPECT_TRUE(table[0].nextRatio->contains(1.0));
  // The planted ratio here is about 1.3, so the lower end has to stay well clear of 1.
  EXPECT_GT(table[1].nextRatio->low, 1.2);
  // The row after this one has no rank, so there is nothing to form a ratio with.
  EXPECT_FALSE(table[2].nextRatio);
}

}  // namespace
