// The seeded generator and the sweep order built from it.
#include "statistics/sweep_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "statistics/random_generator.h"

namespace {

using statistics::Pcg32;
using statistics::SweepPair;
using statistics::sweepOrder;

TEST(Generator, GivesThePublishedSequenceOfItsAlgorithm) {
  // PCG32's demonstration values for seed 42, stream 54.
  Pcg32 generator(42, 54);
  // Six consecutive draws from one generator check the state's advance as well as the seeding.
  std::array<std::uint32_t, 6> drawn{};
  for (auto& v : drawn) v = generator.next();
  EXPECT_EQ(drawn, (std::array<std::uint32_t, 6>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293,
                                                   0xbfa4784b, 0xcbed606e}));
}

TEST(Generator, BoundedDrawsStayBelowTheBoundAndReachItsEnds) {
  // The large bounds test the edges of the 32-bit range. 0x80000001 lies just above half of it,
  // where a method that rejects leftover values discards almost half of its raw draws.
  for (std::uint32_t bound : {1u, 2u, 3u, 7u, 0x80000001u, 0xffffffffu}) {
    Pcg32 generator(bound);
    // Starting smallest at bound, one past the valid range, lets the first valid draw replace it.
    std::uint32_t smallest = bound, largest = 0;
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t v = generator.below(bound);
      ASSERT_LT(v, bound);
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
    }
    // Only small bounds can be expected to show both ends: 2000 draws miss one of 7 values with a
    // chance of (6/7)^2000, practically zero. For bound 1 both ends are 0.
    if (bound <= 7) {
      EXPECT_EQ(smallest, 0u) << bound;
      EXPECT_EQ(largest, bound - 1) << bound;
    }
  }
}

TEST(SweepOrder, HoldsEveryPairOnce) {
  const std::vector<SweepPair> order = sweepOrder(123, 4, 69, 3);
  // 207 pairs, all in range and all distinct, can only be the full 69 x 3 grid, so the three
  // checks together prove a permutation.
  ASSERT_EQ(order.size(), 69u * 3);
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  for (const SweepPair& p : order) {
    EXPECT_LT(p.entry, 69u);
    EXPECT_LT(p.subBenchmark, 3u);
    seen.insert({p.entry, p.subBenchmark});
  }
  EXPECT_EQ(seen.size(), order.size());
}

TEST(SweepOrder, RepeatsForTheSameSeedAndSweepAndDiffersOtherwise) {
  const auto order = sweepOrder(2024, 0, 69, 3);
  EXPECT_EQ(sweepOrder(2024, 0, 69, 3), order);
  EXPECT_NE(sweepOrder(2025, 0, 69, 3), order);
  EXPECT_NE(sweepOrder(2024, 1, 69, 3), order);
  // The two ends of the seed range are neighbours under 32-bit wraparound and must still give
  // different orders.
  EXPECT_NE(sweepOrder(0xffffffffu, 0, 69, 3), sweepOrder(0, 0, 69, 3));
}

TEST(SweepOrder, FirstPermutationOfAKnownSeedNeverChanges) {
  // A record's seed must rebuild its run's order in every later version.
  const std::vector<SweepPair> expected{{2, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2},
                                        {2, 2}, {1, 2}, {0, 0}, {2, 1}};
  // Also fails when the generator is drawn from in another order or number, even if the result is
  // still a valid permutation.
  EXPECT_EQ(sweepOrder(1, 0, 3, 3), expected);
}

}  // namespace
