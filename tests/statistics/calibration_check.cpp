// Prints how well the intervals of each candidate figure hold on simulated
// hosts: how often the 95 % interval of the ratio of two neighbouring
// entries covers their true ratio (a sound interval: about 95 %), how often
// it holds the ratio an independent second run gives (about 83 %: both
// estimates vary), how often two equal entries are separated (a false
// difference) and two 3 % apart are, and the ranks: how often the true rank
// lies inside an entry's rank interval. Asserts nothing.
#include <cmath>
#include <cstdio>
#include <vector>

#include "statistics/bootstrap.h"
#include "statistics/figure_bootstrap.h"
#include "statistics/rank_intervals.h"
#include "tests/statistics/sweep_fixtures.h"

namespace {

struct Host {
  const char* name;
  testsupport::SimulatedHost host;
};

// The name is only printed; nothing ties it to the rule and method beside it, so a change to
// either needs the label changed too.
struct Candidate {
  const char* name;
  statistics::FigureRule rule;
  statistics::ResampleMethod method;
};

}  // namespace

int main(int argc, char** argv) {
  // The optional argument must be a positive number, since the shares printed at the end divide by
  // multiples of it.
  const std::uint32_t trials = argc > 1 ? static_cast<std::uint32_t>(std::atoi(argv[1])) : 200;
  constexpr std::uint32_t kResamples = 2000, kSweeps = 15;
  using statistics::PartStatistic;
  using statistics::ResampleScheme;
  // Two equal entries, then steps of 1 to 3 %.
  const std::vector<double> speeds{1000, 1000, 1010, 1040, 1050, 1080, 1100, 1100};
  const Host hosts[] = {
      {"quiet: 3 % of reruns at slow levels, white", {.slowChance = {0.03, 0.03, 0.03}}},
      {"slow levels white in time: 55/16/28 %", {.slowChance = {0.55, 0.16, 0.28}}},
      {"slow phases of minutes: 8 %, up to +30 %",
       {.slowChance = {0.03, 0.03, 0.03}, .phaseChance = 0.0008, .phaseReruns = 500, .phaseSlowdown = 0.3}},
      {"slow phases of minutes and slow levels",
       {.slowChance = {0.3, 0.1, 0.2}, .phaseChance = 0.0008, .phaseReruns = 500, .phaseSlowdown = 0.3}},
  };
  // An empty last member means the default resampling method, labelled "sweeps" in the names.
  const Candidate candidates[] = {
      {"fastest reruns, sweeps", {PartStatistic::Fastest}, {}},
      {"fastest reruns, m-out-of-n 1/2 rate n", {PartStatistic::Fastest}, {ResampleScheme::MOutOfN, 0.5, 1.0}},
      {"median sweep total, sweeps", {PartStatistic::Median, 0.5, true}, {}},
      {"quantile 0.25, sweeps", {PartStatistic::Quantile, 0.25}, {}},
      {"quantile 0.10, sweeps", {PartStatistic::Quantile, 0.10}, {}},
      {"quantile 0.25, m-out-of-n 1/2", {PartStatistic::Quantile, 0.25}, {ResampleScheme::MOutOfN, 0.5, 0.5}},
      {"quantile 0.10, m-out-of-n 1/2", {PartStatistic::Quantile, 0.10}, {ResampleScheme::MOutOfN, 0.5, 0.5}},
      {"Harrell-Davis 0.25, sweeps", {PartStatistic::HarrellDavis, 0.25}, {}},
      {"Harrell-Davis 0.10, sweeps", {PartStatistic::HarrellDavis, 0.10}, {}},
      {"Harrell-Davis 0.25, m-out-of-n 1/2", {PartStatistic::HarrellDavis, 0.25}, {ResampleScheme::MOutOfN, 0.5, 0.5}},
      {"Harrell-Davis 0.10, m-out-of-n 1/2", {PartStatistic::HarrellDavis, 0.10}, {ResampleScheme::MOutOfN, 0.5, 0.5}},
  };
  std::printf("%u trials per line, %u sweeps, %u resamples each; %zu entries, neighbours 0-3 %% apart\n",
              trials, kSweeps, kResamples, speeds.size());
  for (const Host& host : hosts) {
    std::printf("\n%s\n", host.name);
    std::printf("  %-40s %11s %11s %11s %11s %11s\n", "figure, resamples", "true ratio", "2nd run", "equal split",
                "3 % split", "true rank");
    for (const Candidate& candidate : candidates) {
      // The counters start afresh for each candidate, so every printed line stands for one host
      // and one candidate.
      std::uint32_t covered = 0, held = 0, pairs = 0, falseSplits = 0, trueSplits = 0, rankHeld = 0, ranked = 0;
      for (std::uint32_t t = 0; t < trials; ++t) {
        // Trial 0 takes seeds 1 and 2, trial 1 takes 3 and 4, so no two runs under one host share
        // a seed. The seeds do not depend on the candidate: all candidates are judged on the same
        // simulated runs, which makes their lines comparable.
        const auto first = testsupport::simulatedReruns(speeds, kSweeps, 2 * t + 1, host.host);
        const auto second = testsupport::simulatedReruns(speeds, kSweeps, 2 * t + 2, host.host);
        const auto boot = statistics::bootstrapFigures(first, candidate.rule, t, candidate.method, kResamples);
        // No resamples are asked for because only the second run's point estimates are used.
        const auto other = statistics::bootstrapFigures(second, candidate.rule, t, candidate.method, 0);
        std::vector<const statistics::Resampled*> figures;
        // These pointers lead into boot, which must outlive them. Each figure must be present, so
        // the sweep count has to stay high enough for the bootstrap to give one.
        for (const auto& figure : boot.figures) figures.push_back(&*figure);
        for (std::size_t e = 1; e < speeds.size(); ++e) {
          const auto ratio = statistics::intervalHoldingEstimate(statistics::ratioOf(*figures[e], *figures[e - 1]));
          ++pairs;
          covered += ratio->contains(speeds[e] / speeds[e - 1]);
          held += ratio->contains(*other.estimates[e] / *other.estimates[e - 1]);
          // Two entries count as separated when the interval of their ratio leaves out 1.
          const bool split = !ratio->contains(1.0);
          if (speeds[e] == speeds[e - 1]) falseSplits += split;
          // Of the seven neighbouring pairs this takes 1040/1010 (1.030) and 1080/1050 (1.029).
          // Smaller steps such as 1100/1080 (1.019) enter neither split column, only the two
          // coverage ones.
          if (speeds[e] / speeds[e - 1] > 1.025) trueSplits += split;
        }
        const auto ranks = statistics::rankIntervals(figures);
        for (std::size_t e = 0; e < speeds.size(); ++e) {
          // The true rank of an entry tied with others is any of their places.
          int better = 0, equal = 0;
          // A smaller value is a better one. Each entry also counts itself as equal, so equal is
          // at least 1.
          for (double s : speeds) better += s < speeds[e], equal += s == speeds[e];
          ++ranked;
          // Two ranges overlap: the interval and the places better + 1 to better + equal. For an
          // entry at 1100, better is 6 and equal is 2, so its places are 7 to 8; an interval of 5
          // to 7 holds one of them and counts.
          rankHeld += ranks[e]->low <= better + equal && ranks[e]->high >= better + 1;
        }
      }
      std::uint32_t equalPairs = 0, steps = 0;
      for (std::size_t e = 1; e < speeds.size(); ++e) {
        // The two conditions must match those of the split counters above, as these counts times
        // the trials are their denominators: 2 equal pairs and 2 steps, so 400 chances each in 200
        // trials.
        equalPairs += speeds[e] == speeds[e - 1];
        steps += speeds[e] / speeds[e - 1] > 1.025;
      }
      // The 100.0 comes first so that the division is done in floating point and not cut to a
      // whole number.
      const auto share = [](std::uint32_t part, std::uint32_t whole) { return 100.0 * part / whole; };
      std::printf("  %-40s %9.1f %% %9.1f %% %9.1f %% %9.1f %% %9.1f %%\n", candidate.name, share(covered, pairs),
                  share(held, pairs), share(falseSplits, equalPairs * trials), share(trueSplits, steps * trials),
                  share(rankHeld, ranked));
    }
  }
  return 0;
}
