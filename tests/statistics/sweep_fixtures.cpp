// Simulated sweeps from the project's own generator, so every system draws
// the same figures.
#include "tests/statistics/sweep_fixtures.h"

#include "statistics/random_generator.h"

namespace testsupport {

statistics::SweepTotals simulatedSweeps(const std::vector<double>& speeds, std::uint32_t sweeps,
                                        std::uint32_t seed, const SimulatedMachine& machine) {
  statistics::Pcg32 generator(seed, 7);
  statistics::SweepTotals totals;
  // Sweeps the current slow phase still has to cover, the present one included; phase keeps one
  // factor for all of them.
  std::uint32_t slowLeft = 0;
  double phase = 1.0;
  for (std::uint32_t s = 0; s < sweeps; ++s) {
    // No new phase can start inside a running one. below(4) yields 0 to 3, so a phase lasts 2 to 5
    // sweeps; a slowdown of 0.4 gives factors from 1.2 to 1.4.
    if (slowLeft == 0 && generator.unit() < machine.slowPhaseChance) {
      slowLeft = 2 + generator.below(4);
      phase = 1.0 + machine.slowdown * (0.5 + 0.5 * generator.unit());
    }
    const double sweepFactor = slowLeft > 0 ? phase : 1.0;
    if (slowLeft > 0) --slowLeft;
    std::vector<std::optional<double>> row;
    for (double speed : speeds)
      row.push_back(speed * sweepFactor * (1.0 + machine.noise * (2 * generator.unit() - 1)));
    totals.push_back(std::move(row));
  }
  return totals;
}

}  // namespace testsupport
