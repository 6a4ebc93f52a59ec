// The paired bootstrap of median sweep totals and the arithmetic on
// resampled figures.
#include "statistics/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "statistics/random_generator.h"

namespace statistics {

namespace {

// Recomputes each entry's median sweep total under many random redraws of the sweeps, and derives
// minima, ratios, geometric means and intervals from the results. bootstrapMedians sorts each
// entry's totals once, then applies one shared set of draw counts per resample to all entries that
// have enough sweeps, so index r stands for the same redraw in each of them. The combining
// functions work index by index and rely on that, checking only that the lengths agree. NaN marks
// a resample without a value, and percentileInterval drops it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The resampling draws come from a stream of their own, so a bootstrap
// seeded with a run's seed never repeats the run's sweep orders.
constexpr std::uint64_t kResampleStream = 0x626f6f7473747261ull;

// One entry's totals in ascending order, with the sweep each came from.
struct SortedTotals {
  // Runs parallel to sweeps: values[i] is the total of sweep sweeps[i].
  std::vector<double> values;
  std::vector<std::uint32_t> sweeps;
  // Lets resampledMedian skip adding up the counts, since the draws then all fall on sweeps that
  // have a total.
  bool everySweep = false;
};

SortedTotals sortedTotalsOf(const SweepTotals& totals, std::size_t entry) {
  std::vector<std::uint32_t> sweeps;
  for (std::size_t s = 0; s < totals.size(); ++s)
    if (totals[s][entry]) sweeps.push_back(static_cast<std::uint32_t>(s));
  // Only sweeps with a total were collected, so both dereferences hold a value.
  std::stable_sort(sweeps.begin(), sweeps.end(), [&](std::uint32_t a, std::uint32_t b) {
    return *totals[a][entry] < *totals[b][entry];
  });
  SortedTotals sorted;
  // This and the loop below read sweeps, so they must come before it is moved from.
  sorted.everySweep = sweeps.size() == totals.size();
  for (std::uint32_t s : sweeps) sorted.values.push_back(*totals[s][entry]);
  sorted.sweeps = std::move(sweeps);
  return sorted;
}

// The median of the multiset in which sweep s appears draws[s] times. The
// totals are sorted once, so each resample walks counts instead of sorting:
// this keeps 10,000 resamples of a full table well under a second.
double resampledMedian(const SortedTotals& sorted, const std::vector<std::uint32_t>& draws,
                       std::uint32_t drawn) {
  std::uint32_t count = drawn;
  if (!sorted.everySweep) {
    count = 0;
    for (std::uint32_t s : sorted.sweeps) count += draws[s];
    // No drawn sweep has a total for this entry. Returning here also keeps count - 1 below from
    // wrapping around.
    if (count == 0) return kNaN;
  }
  // Zero-based positions of the middle one or two of count values.
  const std::uint32_t lowerPosition = (count - 1) / 2, upperPosition = count / 2;
  // Sorted totals 10, 20, 30, 40 drawn 1, 1, 0, 2 times give count 4 and positions 1 and 2. seen
  // runs 1, 2, 2, 4, so lower becomes 20 at the second total, the upper middle is 40 at the
  // fourth, and the median is 30.
  std::uint32_t seen = 0;
  double lower = kNaN;
  for (std::size_t i = 0; i < sorted.sweeps.size(); ++i) {
    seen += draws[sorted.sweeps[i]];
    // NaN in lower means not found yet, so later totals do not overwrite it.
    if (std::isnan(lower) && seen > lowerPosition) lower = sorted.values[i];
    if (seen > upperPosition) return (lower + sorted.values[i]) / 2;
  }
  return kNaN;  // not reached: the counts add up to count
}

void requireSameSize(const Resampled& a, const Resampled& b) {
  if (a.resamples.size() != b.resamples.size())
    throw std::invalid_argument("figures from bootstraps of different sizes");
}

void requireFigures(const std::vector<const Resampled*>& figures) {
  if (figures.empty()) throw std::invalid_argument("no figures");
  for (const Resampled* figure : figures) requireSameSize(*figure, *figures.front());
}

}  // namespace

std::optional<double> median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // For an odd count both indices are the same: 2 and 2 for five values, against 1 and 2 for four.
  return (values[(n - 1) / 2] + values[n / 2]) / 2;
}

std::optional<Interval> percentileInterval(const Resampled& figure, double confidence) {
  std::vector<double> values;
  values.reserve(figure.resamples.size());
  for (double v : figure.resamples)
    if (!std::isnan(v)) values.push_back(v);
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const auto quantile = [&](double p) {
    // With 10,000 numbers and confidence 0.95 the lower p is 0.025 and h is 249.975, so the result
    // lies 0.975 of the way from values[249] to values[250].
    const double h = p * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(h));
    // At p = 1 below is already the last index, and the clamp keeps above inside the vector.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (h - static_cast<double>(below)) * (values[above] - values[below]);
  };
  return Interval{quantile((1 - confidence) / 2), quantile((1 + confidence) / 2)};
}

MedianBootstrap bootstrapMedians(const SweepTotals& totals, std::uint32_t seed,
                                 std::uint32_t resamples) {
  const std::size_t sweeps = totals.size();
  const std::size_t entries = sweeps == 0 ? 0 : totals.front().size();
  for (const auto& row : totals)
    if (row.size() != entries) throw std::invalid_argument("sweep rows of different lengths");

  MedianBootstrap result;
  result.seed = seed;
  result.resamples = resamples;
  result.sweepCounts.assign(entries, 0);
  result.medians.assign(entries, std::nullopt);

  std::vector<SortedTotals> sorted;
  std::vector<std::size_t> resampled;  // entries that get an interval
  for (std::size_t e = 0; e < entries; ++e) {
    // Pushed for skipped entries too, so that sorted[e] stays aligned with the entry number.
    sorted.push_back(sortedTotalsOf(totals, e));
    result.sweepCounts[e] = sorted.back().values.size();
    if (result.sweepCounts[e] < kMinimumSweeps) continue;
    Resampled figure;
    // The median exists because at least kMinimumSweeps totals are present.
    figure.estimate = *median(sorted.back().values);
    figure.resamples.resize(resamples);
    result.medians[e] = std::move(figure);
    resampled.push_back(e);
  }
  // Also covers a table without rows, so below is not called with a bound of zero.
  if (resampled.empty()) return result;

  Pcg32 generator(seed, kResampleStream);
  std::vector<std::uint32_t> draws(sweeps);
  for (std::uint32_t r = 0; r < resamples; ++r) {
    std::fill(draws.begin(), draws.end(), 0u);
    // The counts add up to sweeps, which resampledMedian relies on. The draws are made once per
    // resample, outside the entry loop, to keep the entries paired.
    for (std::size_t i = 0; i < sweeps; ++i) ++draws[generator.below(static_cast<std::uint32_t>(sweeps))];
    for (std::size_t e : resampled)
      result.medians[e]->resamples[r] =
          resampledMedian(sorted[e], draws, static_cast<std::uint32_t>(sweeps));
  }
  return result;
}

Resampled ratioOf(const Resampled& numerator, const Resampled& denominator) {
  requireSameSize(numerator, denominator);
  Resampled ratio;
  ratio.estimate = numerator.estimate / denominator.estimate;
  ratio.resamples.resize(numerator.resamples.size());
  // A NaN on either side stays NaN in the ratio.
  for (std::size_t r = 0; r < ratio.resamples.size(); ++r)
    ratio.resamples[r] = numerator.resamples[r] / denominator.resamples[r];
  return ratio;
}

Resampled fastestOf(const std::vector<const Resampled*>& figures) {
  requireFigures(figures);
  // Starts as a copy of the first figure, so comparing that figure with itself in the loop changes
  // nothing.
  Resampled fastest = *figures.front();
  for (const Resampled* figure : figures) {
    fastest.estimate = std::fmin(fastest.estimate, figure->estimate);
    // fmin passes over a copy that has no number in this resample.
    for (std::size_t r = 0; r < fastest.resamples.size(); ++r)
      fastest.resamples[r] = std::fmin(fastest.resamples[r], figure->resamples[r]);
  }
  return fastest;
}

Resampled geometricMeanOf(const std::vector<const Resampled*>& figures) {
  requireFigures(figures);
  const double n = static_cast<double>(figures.size());
  Resampled mean;
  mean.resamples.assign(figures.front()->resamples.size(), 0.0);
  // Averages logarithms, so figures must be positive: 2 and 0.5 give 1. Unlike in fastestOf, one
  // NaN makes the mean of that resample NaN.
  for (const Resampled* figure : figures) {
    mean.estimate += std::log(figure->estimate);
    for (std::size_t r = 0; r < mean.resamples.size(); ++r) mean.resamples[r] += std::log(figure->resamples[r]);
  }
  mean.estimate = std::exp(mean.estimate / n);
  for (double& v : mean.resamples) v = std::exp(v / n);
  return mean;
}

std::optional<Interval> ratioInterval(const Resampled& numerator, const Resampled& denominator,
                                      double confidence) {
  return percentileInterval(ratioOf(numerator, denominator), confidence);
}

bool separated(const Resampled& a, const Resampled& b, double confidence) {
  const std::optional<Interval> interval = ratioInterval(a, b, confidence);
  // Without an interval the answer is false. The bounds count as inside, so an interval from 1.0
  // to 1.08 does not separate.
  return interval && !interval->contains(1.0);
}

}  // namespace statistics
