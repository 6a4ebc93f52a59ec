// Simulated sweeps for the statistics tests and figures: entries of known
// speed on a machine whose speed drifts in slow phases, and reruns of each
// sub-benchmark on a host with a fast level and discrete slow levels.
#pragma once

#include <cstdint>
#include <vector>

#include "statistics/bootstrap.h"
#include "statistics/figure_bootstrap.h"

namespace testsupport {

struct SimulatedMachine {
  // Each sweep's noise: every entry's total is scaled by (1 + noise x u),
  // u uniform in [-1, 1], drawn independently.
  double noise = 0.02;
  // A slow phase starts in a sweep with this probability, lasts a few
  // sweeps and slows the whole sweep by up to slowdown (the host takes the
  // core away for minutes; every entry of the sweep pays).
  double slowPhaseChance = 0.0;
  double slowdown = 0.0;
};

// sweeps rows of speeds.size() columns: speeds[e] times the sweep's factor.
statistics::SweepTotals simulatedSweeps(const std::vector<double>& speeds, std::uint32_t sweeps,
                                        std::uint32_t seed, const SimulatedMachine& machine = {});

// A host as the records show it: most reruns within fastNoise of the fast
// level, the others, independently of each other and of time, at one of a
// few discrete slow levels; on top, slow phases that last minutes and slow
// every rerun that falls in them.
struct SimulatedHost {
  double fastNoise = 0.01;  // a fast rerun lies up to this far above the fast level
  // Per sub-benchmark: the chance that a rerun runs at a slow level.
  std::vector<double> slowChance{0.0, 0.0, 0.0};
  std::vector<double> slowLevels{1.24, 1.31, 1.38, 1.46};
  // Slow phases in time: the chance per rerun that one starts, how many
  // reruns it lasts (a sweep of a full table is about 200 reruns, half a
  // minute), and how much slower it runs (up to).
  double phaseChance = 0.0;
  std::uint32_t phaseReruns = 0;
  double phaseSlowdown = 0.0;
};

// The shares of an entry's total the three sub-benchmarks take.
inline const std::vector<double> kPartShares{0.35, 0.45, 0.20};

// [sweep][entry][part]: speeds[e] x kPartShares[part] x the host's factors,
// the (entry, part) reruns of each sweep in a random order.
statistics::SweepParts simulatedReruns(const std::vector<double>& speeds, std::uint32_t sweeps,
                                       std::uint32_t seed, const SimulatedHost& host);

}  // namespace testsupport
