// The paired bootstrap of an entry's figure formed from its reruns: a
// statistic of each part's reruns (a sub-benchmark's weighted seconds),
// added over the parts. Whole sweeps are resampled with the same sweep
// indices for every entry, so a sweep that ran slow for everybody moves
// every entry's figure together and their ratios keep what the pairing
// cancels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "statistics/bootstrap.h"

namespace statistics {

// [sweep][entry][part]: the entry's value of that part in that sweep,
// nullopt where it has none (it faulted, or was not timed). Every sweep has
// one row per entry and every row the same number of parts.
using SweepParts = std::vector<std::vector<std::vector<std::optional<double>>>>;

// How one part's values become one number.
enum class PartStatistic {
  Fastest,       // the smallest value
  Quantile,      // the quantile, interpolated linearly between order statistics
  HarrellDavis,  // the Harrell-Davis estimate of the quantile: every order
                 // statistic weighted by a beta distribution around it
  Median,        // the median (the mean of the middle two of an even count)
};

struct FigureRule {
  PartStatistic statistic = PartStatistic::Median;
  double quantile = 0.5;  // Quantile and HarrellDavis
  // The statistic of the sweep totals (each sweep's parts added first) in
  // place of the sum of the parts' statistics.
  bool ofSweepTotals = false;
};

// How the resamples are drawn.
enum class ResampleScheme {
  Sweeps,   // n of the n sweeps with replacement
  MOutOfN,  // m of the n sweeps, the deviation from the estimate shrunk by
            // (m / n)^exponent in logarithms, so a ratio's deviation is
            // shrunk alike
};

struct ResampleMethod {
  ResampleScheme scheme = ResampleScheme::Sweeps;
  double fraction = 1.0;  // MOutOfN: m = round(fraction x n), at least 2
  double exponent = 0.5;  // MOutOfN: the estimator's rate
};

// The rule's name as the record and the tools write it: "fastest",
// "median", "sweep-total-median", "quantile-0.25", "harrell-davis-0.25".
std::string figureRuleName(const FigureRule& rule);
// The inverse; empty for a name that is none of those.
std::optional<FigureRule> figureRuleNamed(const std::string& name);
// "sweeps" or "m-out-of-n".
std::string resampleSchemeName(ResampleScheme scheme);

// The statistic of values (any order); empty for none.
std::optional<double> partStatistic(std::vector<double> values, const FigureRule& rule);

struct FigureBootstrap {
  std::uint32_t seed = 0;
  std::uint32_t resamples = 0;
  // Per entry: the fewest values any of its parts has, and its figure with
  // the resampled figures; the latter empty below kMinimumSweeps. An entry
  // with a part that has no value at all has no figure.
  std::vector<std::size_t> sweepCounts;
  std::vector<std::optional<double>> estimates;
  std::vector<std::optional<Resampled>> figures;
};

// Draws the resamples from the generator seeded with seed (the same stream
// as bootstrapMedians, so the median of sweep totals under Sweeps gives its
// figures exactly). Throws std::invalid_argument when rows or parts differ
// in length.
FigureBootstrap bootstrapFigures(const SweepParts& parts, const FigureRule& rule, std::uint32_t seed,
                                 const ResampleMethod& method = {}, std::uint32_t resamples = kResamples);

}  // namespace statistics
