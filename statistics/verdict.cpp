// Verdicts and algorithm ranks from resampled figures.
#include "statistics/verdict.h"

#include <algorithm>

namespace statistics {

namespace {

// Picks one figure per algorithm from a bootstrap, then either compares two of them or sorts and
// ranks a list. Both comparisons hand a ratio to judged, which starts from the empty result of
// tooFewSweeps and fills it only when an interval exists. compareOverMachines reads the speedRatio
// that compareAlgorithms stored, resamples included.
Comparison tooFewSweeps(std::size_t machines) {
  Comparison c;
  c.machines = machines;
  return c;
}

Comparison judged(Resampled ratio, std::size_t machines) {
  Comparison c = tooFewSweeps(machines);
  const std::optional<Interval> interval = percentileInterval(ratio);
  if (!interval) return c;
  c.percentFaster = (ratio.estimate - 1) * 100;
  c.percentInterval = Interval{(interval->low - 1) * 100, (interval->high - 1) * 100};
  // An interval that touches 1 at either end gives no verdict for a side.
  c.verdict = interval->low > 1    ? Verdict::Faster
              : interval->high < 1 ? Verdict::Slower
                                   : Verdict::NoDifferenceShown;
  // Moved last, because the lines above still read ratio.estimate.
  c.speedRatio = std::move(ratio);
  return c;
}

}  // namespace

std::string verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Faster:
      return "faster";
    case Verdict::Slower:
      return "slower";
    case Verdict::NoDifferenceShown:
      return "no difference shown";
    case Verdict::TooFewSweeps:
      break;
  }
  return "fewer than " + std::to_string(kMinimumSweeps) + " sweeps: no verdict";
}

std::optional<Resampled> algorithmFigure(const MedianBootstrap& machine,
                                         const std::vector<std::size_t>& copies) {
  std::vector<const Resampled*> figures;
  // Entry numbers beyond the table are skipped like copies without an interval.
  for (std::size_t entry : copies)
    if (entry < machine.medians.size() && machine.medians[entry]) figures.push_back(&*machine.medians[entry]);
  if (figures.empty()) return std::nullopt;
  return fastestOf(figures);
}

Comparison compareAlgorithms(const MedianBootstrap& machine, const std::vector<std::size_t>& copiesA,
                             const std::vector<std::size_t>& copiesB) {
  const std::optional<Resampled> a = algorithmFigure(machine, copiesA);
  const std::optional<Resampled> b = algorithmFigure(machine, copiesB);
  if (!a || !b) return tooFewSweeps(1);
  // Totals are smaller for the faster side, so B goes on top: A at 100 and B at 120 give 1.2, or
  // 20 per cent faster.
  return judged(ratioOf(*b, *a), 1);
}

Comparison compareOverMachines(const std::vector<Comparison>& machines) {
  std::vector<const Resampled*> ratios;
  // Left-out comparisons have no resamples, and their differing size would make geometricMeanOf
  // throw.
  for (const Comparison& machine : machines)
    if (machine.verdict != Verdict::TooFewSweeps) ratios.push_back(&machine.speedRatio);
  if (ratios.empty()) return tooFewSweeps(0);
  return judged(geometricMeanOf(ratios), ratios.size());
}

std::vector<RankedAlgorithm> rankAlgorithms(const MedianBootstrap& machine,
                                            const std::vector<std::vector<std::size_t>>& algorithms,
                                            double confidence) {
  std::vector<RankedAlgorithm> table;
  for (std::size_t i = 0; i < algorithms.size(); ++i) table.push_back({i, algorithmFigure(machine, algorithms[i]), {}});
  std::stable_sort(table.begin(), table.end(), [](const RankedAlgorithm& x, const RankedAlgorithm& y) {
    // Rows with a figure sort before rows without; two rows without one compare equal and keep
    // their order.
    if (!x.figure || !y.figure) return x.figure.has_value() > y.figure.has_value();
    return x.figure->estimate < y.figure->estimate;
  });
  // These point into table, so it must not be resized or reordered until the ranking is done.
  std::vector<const Resampled*> figures;
  for (const RankedAlgorithm& row : table)
    if (row.figure) figures.push_back(&*row.figure);
  const RankedTable ranked = rankSortedFigures(figures, confidence);
  // The rows with a figure form the front of the table, so rank i belongs to row i and the rest
  // keep an empty rank.
  for (std::size_t i = 0; i < ranked.ranks.size(); ++i) table[i].rank = ranked.ranks[i];
  return table;
}

}  // namespace statistics
