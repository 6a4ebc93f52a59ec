// Prints how well the intervals are calibrated on simulated machines: two
// independent runs of the same entries, and how often the second run's
// median falls inside the first run's 95 % interval. For a sound interval
// and an independent second estimate of the same spread that happens about
// 83 % of the time (both estimates vary, so the interval of one holds the
// other less often than it holds the true value); the same for the ratio of
// two entries, which the pairing of sweeps protects from the drift. Also how
// often two equal
// entries are separated (a false difference) and a 5 % difference is.
// Asserts nothing.
#include <cstdio>
#include <vector>

#include "statistics/bootstrap.h"
#include "tests/statistics/sweep_fixtures.h"

namespace {

struct Scenario {
  const char* name;
  testsupport::SimulatedMachine machine;
};

}  // namespace

int main() {
  constexpr std::uint32_t kTrials = 200, kResamples = 2000;
  // Entry 0 and 1 equal, entry 2 5 % slower.
  const std::vector<double> speeds{1000, 1000, 1050};
  const Scenario scenarios[] = {
      {"steady, 3 % noise", {.noise = 0.03}},
      {"slow phases: 10 % of sweeps, up to +40 %", {.noise = 0.03, .slowPhaseChance = 0.10, .slowdown = 0.4}},
      {"slow phases: 25 % of sweeps, up to +80 %", {.noise = 0.03, .slowPhaseChance = 0.25, .slowdown = 0.8}},
  };
  std::printf("%u trials per line, %u resamples each\n", kTrials, kResamples);
  std::printf("%-44s %6s %12s %12s %12s %12s\n", "machine", "sweeps", "median in", "ratio in",
              "equal split", "5 % split");
  for (const Scenario& scenario : scenarios)
    for (std::uint32_t sweeps : {15u, 30u}) {
      std::uint32_t inside = 0, ratioInside = 0, falseSplits = 0, trueSplits = 0;
      for (std::uint32_t t = 0; t < kTrials; ++t) {
        const auto first = testsupport::simulatedSweeps(speeds, sweeps, 2 * t + 1, scenario.machine);
        const auto second = testsupport::simulatedSweeps(speeds, sweeps, 2 * t + 2, scenario.machine);
        const auto boot = statistics::bootstrapMedians(first, t, kResamples);
        const auto other = statistics::bootstrapMedians(second, t, 1);
        const auto interval = statistics::percentileInterval(*boot.medians[0]);
        inside += interval && interval->contains(other.medians[0]->estimate);
        const auto ratio = statistics::ratioInterval(*boot.medians[2], *boot.medians[0]);
        ratioInside += ratio && ratio->contains(other.medians[2]->estimate / other.medians[0]->estimate);
        falseSplits += statistics::separated(*boot.medians[0], *boot.medians[1]);
        trueSplits += statistics::separated(*boot.medians[0], *boot.medians[2]);
      }
      const auto share = [&](std::uint32_t n) { return 100.0 * n / kTrials; };
      std::printf("%-44s %6u %10.1f %% %10.1f %% %10.1f %% %10.1f %%\n", scenario.name, sweeps,
                  share(inside), share(ratioInside), share(falseSplits), share(trueSplits));
    }
  return 0;
}
