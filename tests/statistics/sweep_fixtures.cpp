// Simulated sweeps from the project's own generator, so every system draws
// the same figures.
#include "tests/statistics/sweep_fixtures.h"

#include "statistics/random_generator.h"

namespace testsupport {

// Both generators draw from a seeded Pcg32, each on its own second argument, and multiply known
// speeds by random factors. The order of draws is part of the result: an added, dropped or moved
// draw changes every later figure for the same seed. Slow phases are countdowns, of sweeps here
// and of single reruns in simulatedReruns.
statistics::SweepTotals simulatedSweeps(const std::vector<double>& speeds, std::uint32_t sweeps,
                                        std::uint32_t seed, const SimulatedMachine& machine) {
  statistics::Pcg32 generator(seed, 7);
  statistics::SweepTotals totals;
  std::uint32_t slowLeft = 0;
  double phase = 1.0;
  for (std::uint32_t s = 0; s < sweeps; ++s) {
    if (slowLeft == 0 && generator.unit() < machine.slowPhaseChance) {
      // Two to five sweeps. With slowdown 0.5 the factor below lies between 1.25 and 1.5.
      slowLeft = 2 + generator.below(4);
      phase = 1.0 + machine.slowdown * (0.5 + 0.5 * generator.unit());
    }
    const double sweepFactor = slowLeft > 0 ? phase : 1.0;
    // Counted down after the factor is taken, so the last sweep of a phase is still slowed.
    if (slowLeft > 0) --slowLeft;
    std::vector<std::optional<double>> row;
    for (double speed : speeds)
      row.push_back(speed * sweepFactor * (1.0 + machine.noise * (2 * generator.unit() - 1)));
    totals.push_back(std::move(row));
  }
  return totals;
}

statistics::SweepParts simulatedReruns(const std::vector<double>& speeds, std::uint32_t sweeps,
                                       std::uint32_t seed, const SimulatedHost& host) {
  statistics::Pcg32 generator(seed, 11);
  const std::size_t parts = kPartShares.size();
  // Sized in full beforehand, because the shuffled reruns fill the cells out of order.
  statistics::SweepParts result(sweeps, std::vector<std::vector<std::optional<double>>>(
                                            speeds.size(), std::vector<std::optional<double>>(parts)));
  std::uint32_t phaseLeft = 0;
  double phase = 1.0;
  std::vector<std::pair<std::size_t, std::size_t>> order;
  for (std::size_t e = 0; e < speeds.size(); ++e)
    for (std::size_t p = 0; p < parts; ++p) order.emplace_back(e, p);
  for (std::uint32_t s = 0; s < sweeps; ++s) {
    statistics::shuffle(order, generator);
    for (const auto& [e, p] : order) {
      if (phaseLeft == 0 && generator.unit() < host.phaseChance) {
        phaseLeft = host.phaseReruns;
        phase = 1.0 + host.phaseSlowdown * (0.5 + 0.5 * generator.unit());
      }
      double factor = 1.0 + host.fastNoise * generator.unit();
      // slowChance needs an entry for each part, and slowLevels must not be empty once a chance is
      // above 0.
      if (generator.unit() < host.slowChance[p])
        factor *= host.slowLevels[generator.below(static_cast<std::uint32_t>(host.slowLevels.size()))];
      // The countdown runs on across sweeps; with phaseReruns 0 a phase that starts slows nothing.
      if (phaseLeft > 0) {
        factor *= phase;
        --phaseLeft;
      }
      result[s][e][p] = speeds[e] * kPartShares[p] * factor;
    }
  }
  return result;
}

}  // namespace testsupport
