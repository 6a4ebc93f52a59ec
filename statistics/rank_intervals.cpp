// Rank intervals over resamples.
#include "statistics/rank_intervals.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace statistics {

namespace {

// A value for ordering: a resample without a number sorts last.
double orderValue(double value) { return std::isnan(value) ? HUGE_VAL : value; }

}  // namespace

std::vector<std::optional<RankInterval>> rankIntervals(const std::vector<const Resampled*>& figures,
                                                       double confidence) {
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (figures[i]) present.push_back(i);
  std::vector<std::optional<RankInterval>> result(figures.size());
  if (present.empty()) return result;
  const std::size_t resamples = figures[present.front()]->resamples.size();
  for (std::size_t i : present)
    if (figures[i]->resamples.size() != resamples)
      throw std::invalid_argument("figures from bootstraps of different sizes");

  std::vector<std::size_t> order = present;
  const auto rankBy = [&](auto value) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return orderValue(value(a)) < orderValue(value(b));
    });
  };
  rankBy([&](std::size_t i) { return figures[i]->estimate; });
  for (std::size_t position = 0; position < order.size(); ++position)
    result[order[position]] = RankInterval{static_cast<int>(position) + 1, 0, 0};
  if (resamples == 0) {
    for (std::size_t i : present) result[i]->low = result[i]->high = result[i]->rank;
    return result;
  }

  std::vector<std::vector<int>> ranks(figures.size());
  for (std::size_t i : present) ranks[i].reserve(resamples);
  for (std::size_t r = 0; r < resamples; ++r) {
    order = present;
    const auto value = [&](std::size_t i) { return orderValue(figures[i]->resamples[r]); };
    rankBy([&](std::size_t i) { return figures[i]->resamples[r]; });
    // Equal figures in a resample share the better rank: the resample
    // cannot tell them apart.
    int rank = 1;
    for (std::size_t position = 0; position < order.size(); ++position) {
      if (position > 0 && value(order[position]) != value(order[position - 1])) rank = static_cast<int>(position) + 1;
      ranks[order[position]].push_back(rank);
    }
  }
  // Order statistics outward from the tails, so an interval of whole ranks
  // holds at least the share it claims.
  const double last = static_cast<double>(resamples - 1);
  const auto lowIndex = static_cast<std::size_t>(std::floor((1 - confidence) / 2 * last));
  const auto highIndex = static_cast<std::size_t>(std::ceil((1 + confidence) / 2 * last));
  for (std::size_t i : present) {
    std::vector<int>& own = ranks[i];
    std::sort(own.begin(), own.end());
    result[i]->low = std::min(own[lowIndex], result[i]->rank);
    result[i]->high = std::max(own[highIndex], result[i]->rank);
  }
  return result;
}

std::string rankIntervalText(const RankInterval& rank) {
  if (rank.low == rank.high) return std::to_string(rank.low);
  return std::to_string(rank.low) + "\u2013" + std::to_string(rank.high);
}

std::optional<Interval> intervalHoldingEstimate(const Resampled& figure, double confidence) {
  std::optional<Interval> interval = percentileInterval(figure, confidence);
  if (interval) {
    interval->low = std::min(interval->low, figure.estimate);
    interval->high = std::max(interval->high, figure.estimate);
  }
  return interval;
}

}  // namespace statistics
