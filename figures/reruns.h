// The timed reruns a benchmark run hands over, and what is read from them
// before any statistics: the fastest reruns of a span of sweeps and each
// sweep's total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "figures/score.h"
#include "statistics/bootstrap.h"
#include "statistics/figure_bootstrap.h"

namespace figures {

// How "Benchmark All" ordered its timed reruns: each entry's reruns back to
// back, round after round, or sweeps over the whole table in random order.
enum class Schedule { Rounds, Interleaved };

// One timed rerun of a sub-benchmark: the sweep it belongs to (from 0; under
// the rounds schedule, round r's rerun k is sweep 5r + k), the entry (an
// index into the run's entries), the sub-benchmark (from 0, as in
// kSubBenchmarkWeights) and its tick count.
struct Rerun {
  std::uint32_t sweep = 0;
  std::uint32_t entry = 0;
  std::uint32_t subBenchmark = 0;
  std::int64_t ticks = 0;

  friend bool operator==(const Rerun&, const Rerun&) = default;
};

// Per entry and sub-benchmark, the fastest of the reruns whose sweep is in
// [firstSweep, endSweep); the largest count where there is none, which no
// score accepts. The lines of a run, and of each round of it, come from here.
std::vector<FastestTicks> fastestTicksOf(const std::vector<Rerun>& reruns, std::size_t entryCount,
                                         std::uint32_t firstSweep, std::uint32_t endSweep);

// [sweep][entry] the sweep's total: the three sub-benchmarks' reruns of that
// sweep in score units (weight x seconds, unrounded); none for an entry that
// did not complete the sweep. For a run just timed and for one read back
// from its record alike; reruns outside the sweeps or entries are ignored.
statistics::SweepTotals sweepTotalsOf(const std::vector<Rerun>& reruns, std::uint32_t sweeps,
                                      std::size_t entryCount, std::int64_t frequency);

// [sweep][entry][sub-benchmark] each rerun in score units (weight x
// seconds, unrounded); none where the entry has no rerun of it in that
// sweep. The figure an entry is ranked by is a statistic of these.
statistics::SweepParts sweepPartsOf(const std::vector<Rerun>& reruns, std::uint32_t sweeps, std::size_t entryCount,
                                    std::int64_t frequency);

}  // namespace figures
