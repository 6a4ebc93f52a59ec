// Spreads, scatter and the instability rule.
#include "figures/spread.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Turns a run's figures into percentages and a stability answer, passing an empty optional along
// where a percentage has no usable base, so that the last step can count it as unstable.
std::optional<double> spreadPercent(double a, double b) {
  const double mean = (a + b) / 2;
  if (mean == 0) return std::nullopt;
  return 100.0 * std::fabs(a - b) / mean;
}

std::optional<double> roundSpreadPercent(const std::vector<double>& roundTotals) {
  if (roundTotals.empty()) return std::nullopt;
  const auto [smallest, largest] = std::minmax_element(roundTotals.begin(), roundTotals.end());
  if (*smallest + *largest <= 0) return std::nullopt;
  return spreadPercent(*smallest, *largest);
}

std::optional<double> rerunScatterPercent(const std::array<std::vector<std::int64_t>, kSubBenchmarkCount>& reruns) {
  double widest = 0;
  // Taken by value, so the sort leaves the caller's tick order alone.
  for (std::vector<std::int64_t> ticks : reruns) {
    if (ticks.empty()) return std::nullopt;
    std::sort(ticks.begin(), ticks.end());
    if (ticks[0] <= 0) return std::nullopt;
    const std::size_t n = ticks.size();
    // An odd count makes both indexes meet at the middle element. Sorted ticks 100, 102, 104, 110
    // give 103, a scatter of 3 %.
    const double median = (static_cast<double>(ticks[(n - 1) / 2]) + static_cast<double>(ticks[n / 2])) / 2;
    widest = std::max(widest, 100.0 * (median - static_cast<double>(ticks[0])) / static_cast<double>(ticks[0]));
  }
  return widest;
}

std::optional<double> judgedSpread(int rounds, const std::optional<double>& roundSpread,
                                   const std::optional<double>& scatter) {
  return rounds > 1 ? roundSpread : scatter;
}

bool isUnstable(bool failed, const std::optional<double>& judged) {
  // The empty test must precede the dereference. A spread of exactly the limit still counts as
  // stable.
  return failed || !judged || *judged > kUnstableSpreadPercent;
}

}  // namespace figures
