// Prints how long the statistics of a full table take: 10,000 paired
// resamples of 69 entries over 100 sweeps, and the intervals of the 68
// neighbouring ratios of the sorted table. Asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "statistics/bootstrap.h"
#include "figures/rank_table.h"
#include "tests/statistics/sweep_fixtures.h"

// Builds the simulated sweeps before the clock starts, then times two laps: the bootstrap alone,
// and the percentile intervals together with the rank table. Both seeds are fixed at 1, so runs
// differ in time, not in input.
int main() {
  constexpr std::uint32_t kEntries = 69, kSweeps = 100;
  std::vector<double> speeds;
  // 37 shares no factor with 69, so the remainders take each value from 0 to 68 once: the speeds
  // are distinct, 7 apart and out of order (1000, 1259, 1035 and so on).
  for (std::uint32_t e = 0; e < kEntries; ++e) speeds.push_back(1000.0 + 7.0 * ((e * 37) % kEntries));
  const statistics::SweepTotals totals = testsupport::simulatedSweeps(
      speeds, kSweeps, 1, {.noise = 0.05, .slowPhaseChance = 0.1, .slowdown = 0.5});

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const statistics::MedianBootstrap boot = statistics::bootstrapMedians(totals, 1);
  const auto resampled = Clock::now();
  std::vector<figures::RankedItem> items;
  std::size_t withInterval = 0;
  for (std::size_t e = 0; e < kEntries; ++e) {
    // The item holds a pointer into boot, so boot must outlive items and its medians must not
    // move.
    items.push_back({0, boot.medians[e]->estimate, &*boot.medians[e]});
    withInterval += statistics::percentileInterval(*boot.medians[e]).has_value();
  }
  const figures::RankTable table = figures::rankTable(items);
  const auto done = Clock::now();

  const auto seconds = [](auto d) { return std::chrono::duration<double>(d).count(); };
  std::printf("%u entries x %u sweeps x %u resamples\n", kEntries, kSweeps, statistics::kResamples);
  std::printf("resampled medians       %.3f s\n", seconds(resampled - start));
  std::printf("%zu intervals, %zu ratios  %.3f s\n", withInterval, table.neighbouringPairs,
              seconds(done - resampled));
  std::printf("total                   %.3f s   (%zu of %zu neighbouring pairs separated)\n",
              seconds(done - start), table.separatedPairs, table.neighbouringPairs);
  return 0;
}
