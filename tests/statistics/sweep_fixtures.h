// Simulated sweep totals for the statistics tests and figures: entries of
// known speed on a machine whose speed drifts in slow phases.
#pragma once

#include <cstdint>
#include <vector>

#include "statistics/bootstrap.h"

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

}  // namespace testsupport
