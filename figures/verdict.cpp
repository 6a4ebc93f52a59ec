// Verdicts and algorithm ranks from resampled figures.
#include "figures/verdict.h"

#include <algorithm>

#include "figures/entry_figures.h"

namespace figures {

namespace {

// Reduces each algorithm's copies to one resampled figure, then sets such figures against each
// other as ratios. A comparison on one machine and one over several machines end in the same
// judging step, which reads the verdict off the ratio's interval. Ranking starts from the same
// per-algorithm figures. Missing figures travel as empty optionals and end as a comparison without
// a verdict or as a row at the bottom of the table.
Comparison tooFewSweeps(std::size_t machines) {
  Comparison c;
  c.machines = machines;
  return c;
}

Comparison judged(Resampled ratio, std::size_t machines) {
  Comparison c = tooFewSweeps(machines);
  const std::optional<Interval> interval = figureInterval(ratio);
  if (!interval) return c;
  c.percentFaster = (ratio.estimate - 1) * 100;
  c.percentInterval = Interval{(interval->low - 1) * 100, (interval->high - 1) * 100};
  // Both tests are strict, so an interval that touches 1 shows no difference. An interval of 1.02
  // to 1.08 means faster by 2 to 8 %; 0.97 to 1.04 supports neither side.
  c.verdict = interval->low > 1    ? Verdict::Faster
              : interval->high < 1 ? Verdict::Slower
                                   : Verdict::NoDifferenceShown;
  // Moved last, because the lines above still read the ratio.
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
  return "fewer than " + std::to_string(statistics::kMinimumSweeps) + " sweeps: no verdict";
}

std::optional<Resampled> algorithmFigure(const MedianBootstrap& machine,
                                         const std::vector<std::size_t>& copies) {
  std::vector<const Resampled*> figures;
  for (std::size_t entry : copies)
    if (entry < machine.medians.size() && machine.medians[entry]) figures.push_back(&*machine.medians[entry]);
  if (figures.empty()) return std::nullopt;
  return statistics::fastestOf(figures);
}

Comparison compareAlgorithms(const MedianBootstrap& machine, const std::vector<std::size_t>& copiesA,
                             const std::vector<std::size_t>& copiesB) {
  const std::optional<Resampled> a = algorithmFigure(machine, copiesA);
  const std::optional<Resampled> b = algorithmFigure(machine, copiesB);
  if (!a || !b) return tooFewSweeps(1);
  // B over A: figures of 110 for B and 100 for A give 1.1, so A is 10 % faster.
  return judged(statistics::ratioOf(*b, *a), 1);
}

Comparison compareOverMachines(const std::vector<Comparison>& machines) {
  std::vector<const Resampled*> ratios;
  // The pointers refer into the caller's comparisons, hence the loop by reference.
  for (const Comparison& machine : machines)
    if (machine.verdict != Verdict::TooFewSweeps) ratios.push_back(&machine.speedRatio);
  if (ratios.empty()) return tooFewSweeps(0);
  return judged(statistics::geometricMeanOf(ratios), ratios.size());
}

std::vector<RankedAlgorithm> rankAlgorithms(const MedianBootstrap& machine,
                                            const std::vector<std::vector<std::size_t>>& algorithms,
                                            double confidence) {
  std::vector<std::optional<Resampled>> figures;
  for (const std::vector<std::size_t>& copies : algorithms) figures.push_back(algorithmFigure(machine, copies));
  std::vector<const Resampled*> present;
  // A null holds the place of an algorithm without a figure, so that ranks[i] still belongs to
  // algorithm i.
  for (const std::optional<Resampled>& figure : figures) present.push_back(figure ? &*figure : nullptr);
  const auto ranks = statistics::rankIntervals(present, confidence);
  std::vector<RankedAlgorithm> table;
  // The figures may be moved out only now: the pointers in present refer to them and the ranking
  // has finished reading.
  for (std::size_t i = 0; i < figures.size(); ++i) table.push_back({i, std::move(figures[i]), ranks[i]});
  // Fastest first; those without a figure last, in list order.
  std::stable_sort(table.begin(), table.end(), [](const RankedAlgorithm& a, const RankedAlgorithm& b) {
    if (a.rank.has_value() != b.rank.has_value()) return a.rank.has_value();
    return a.rank && a.rank->rank < b.rank->rank;
  });
  // Runs after the sort, since it pairs neighbours in the final order. Writing i + 1 < size()
  // keeps an empty table from wrapping below zero.
  for (std::size_t i = 0; i + 1 < table.size(); ++i)
    if (table[i].figure && table[i + 1].figure)
      table[i].nextRatio = figureInterval(statistics::ratioOf(*table[i + 1].figure, *table[i].figure));
  return table;
}

}  // namespace figures
