// The fastest reruns and the sweep totals of a run's reruns.
#include "figures/reruns.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace figures {

// Reads the flat list of reruns into tables indexed by sweep, entry or sub-benchmark. The three
// functions work independently, each in a single pass that skips indices outside the table, so the
// order of the reruns hardly matters. Totals need a complete sweep, while parts keep whatever
// reruns a sweep has.
std::vector<FastestTicks> fastestTicksOf(const std::vector<Rerun>& reruns, std::size_t entryCount,
                                         std::uint32_t firstSweep, std::uint32_t endSweep) {
  FastestTicks none;
  // Starting from the largest value lets std::min accept the first rerun without a special case.
  none.fill(std::numeric_limits<std::int64_t>::max());
  std::vector<FastestTicks> fastest(entryCount, none);
  for (const Rerun& r : reruns)
    if (r.sweep >= firstSweep && r.sweep < endSweep && r.entry < entryCount && r.subBenchmark < kSubBenchmarkCount)
      fastest[r.entry][r.subBenchmark] = std::min(fastest[r.entry][r.subBenchmark], r.ticks);
  return fastest;
}

statistics::SweepTotals sweepTotalsOf(const std::vector<Rerun>& reruns, std::uint32_t sweeps,
                                      std::size_t entryCount, std::int64_t frequency) {
  // Per sweep and entry: the sum so far and which sub-benchmarks it holds. A
  // sub-benchmark twice in one sweep (a damaged record) leaves no total.
  constexpr std::uint32_t kAll = (1u << kSubBenchmarkCount) - 1, kTwice = 1u << kSubBenchmarkCount;
  std::vector<std::vector<double>> sums(sweeps, std::vector<double>(entryCount, 0.0));
  std::vector<std::vector<std::uint32_t>> held(sweeps, std::vector<std::uint32_t>(entryCount, 0));
  for (const Rerun& r : reruns) {
    if (r.sweep >= sweeps || r.entry >= entryCount || r.subBenchmark >= kSubBenchmarkCount) continue;
    std::uint32_t& subs = held[r.sweep][r.entry];
    // With three sub-benchmarks a complete sweep holds bits 1, 2 and 4, which make 7. A repeat
    // adds 8, and the resulting 15 no longer equals kAll, so the doubled sum is never used.
    if (subs & (1u << r.subBenchmark)) subs |= kTwice;
    subs |= 1u << r.subBenchmark;
    // For example, 20,000,000 ticks at a frequency of 10,000,000 are 2 seconds, and a weight of
    // 1950 makes that 3900. The frequency must not be 0.
    sums[r.sweep][r.entry] += static_cast<double>(kSubBenchmarkWeights[r.subBenchmark]) *
                              static_cast<double>(r.ticks) / static_cast<double>(frequency);
  }
  statistics::SweepTotals totals(sweeps, std::vector<std::optional<double>>(entryCount));
  for (std::uint32_t s = 0; s < sweeps; ++s)
    for (std::size_t e = 0; e < entryCount; ++e)
      if (held[s][e] == kAll) totals[s][e] = sums[s][e];
  return totals;
}

statistics::SweepParts sweepPartsOf(const std::vector<Rerun>& reruns, std::uint32_t sweeps, std::size_t entryCount,
                                    std::int64_t frequency) {
  // Every slot starts empty, so a missing rerun stays distinct from a time of zero.
  statistics::SweepParts parts(sweeps, std::vector<std::vector<std::optional<double>>>(
                                           entryCount, std::vector<std::optional<double>>(kSubBenchmarkCount)));
  for (const Rerun& r : reruns) {
    if (r.sweep >= sweeps || r.entry >= entryCount || r.subBenchmark >= kSubBenchmarkCount) continue;
    // Assigned, not added: a second rerun for the same slot replaces the first.
    parts[r.sweep][r.entry][r.subBenchmark] = static_cast<double>(kSubBenchmarkWeights[r.subBenchmark]) *
                                              static_cast<double>(r.ticks) / static_cast<double>(frequency);
  }
  return parts;
}

}  // namespace figures
