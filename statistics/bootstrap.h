// Bootstrap intervals of each entry's median sweep total. Whole sweeps are
// resampled, with the same sweep indices for every entry in a resample, so
// entries stay paired: a sweep that ran slow for everybody moves every
// entry's resampled median together, and ratios between entries keep what
// the pairing cancels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace statistics {

// Below this many sweeps an entry gets no interval: the median of fewer
// whole sweeps says too little about where another run's median would fall.
inline constexpr std::size_t kMinimumSweeps = 9;
inline constexpr std::uint32_t kResamples = 10000;
inline constexpr double kConfidence = 0.95;

// [sweep][entry]: the entry's total of that sweep, nullopt where it has none
// (it faulted, or was not timed in that sweep). Every row has one column per
// entry.
using SweepTotals = std::vector<std::vector<std::optional<double>>>;

struct Interval {
  double low = 0;
  double high = 0;
  bool contains(double value) const { return low <= value && value <= high; }
};

// A figure and its value in each resample, index by index across figures
// from the same bootstrap. A resample in which a figure could not be formed
// holds NaN and counts for nothing in its interval.
struct Resampled {
  double estimate = 0;
  std::vector<double> resamples;
};

// The percentile interval: the (1 - confidence)/2 and (1 + confidence)/2
// quantiles of the resamples, interpolated linearly between order
// statistics. Empty when no resample holds a number.
std::optional<Interval> percentileInterval(const Resampled& figure, double confidence = kConfidence);

// The median of the values (the mean of the middle two of an even count);
// empty for none.
std::optional<double> median(std::vector<double> values);

struct MedianBootstrap {
  std::uint32_t seed = 0;
  std::uint32_t resamples = 0;
  // Per entry: how many sweeps have its total, and its median sweep total
  // with the resampled medians; the latter empty below kMinimumSweeps.
  std::vector<std::size_t> sweepCounts;
  std::vector<std::optional<Resampled>> medians;
};

// Draws resamples sets of n sweep indices (n the number of rows) with
// replacement from the generator seeded with seed, and takes each entry's
// median over the drawn sweeps where it has a total. Throws
// std::invalid_argument when the rows differ in length.
MedianBootstrap bootstrapMedians(const SweepTotals& totals, std::uint32_t seed,
                                 std::uint32_t resamples = kResamples);

// Element by element over figures of one bootstrap (or of independent
// bootstraps of equal size, as machines are). Each throws
// std::invalid_argument when the resample counts differ or, for the lists,
// the list is empty.
Resampled ratioOf(const Resampled& numerator, const Resampled& denominator);
// The smallest of the figures in each resample: the fastest copy is chosen
// again in every resample, not once from the estimates.
Resampled fastestOf(const std::vector<const Resampled*>& figures);
Resampled geometricMeanOf(const std::vector<const Resampled*>& figures);

// The interval of numerator / denominator, resampled jointly.
std::optional<Interval> ratioInterval(const Resampled& numerator, const Resampled& denominator,
                                      double confidence = kConfidence);
// Separated: the interval of the ratio of the two figures excludes 1.
bool separated(const Resampled& a, const Resampled& b, double confidence = kConfidence);

}  // namespace statistics
