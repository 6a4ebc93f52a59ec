// The comparison model: best of blocks, relative speed, geometric mean, ranks.
#include "results/comparison.h"

#include <algorithm>
#include <cmath>

#include "candidates/entry_name.h"
#include "figures/entry_figures.h"
#include "figures/spread.h"
#include "figures/verdict.h"

namespace results {

// Turns each machine's run blocks and sweeps into one ranked table for a chosen score. addBlock
// first gathers the lines of each run; compare then groups entries by algorithm, divides the
// baseline's figure by each algorithm's and joins the machines in a geometric mean. For the total,
// sweepFigures supplies relative speeds with intervals where a machine has usable sweeps, and the
// best line scores fill in elsewhere. The helpers share indices: a name or machine number means
// the same in compare, the grouped entries and the sweep tables, so neither list may be reordered
// midway.
std::string scoreName(Score score) {
  switch (score) {
    case Score::Sub1: return "sub 1";
    case Score::Sub2: return "sub 2";
    case Score::Sub3: return "sub 3";
    case Score::Total: break;
  }
  return "total";
}

// The score's enum value is the index into a block's scores, so the two orders must agree. Blocks
// without a score are skipped: 120, none, 115 gives 115, and no scored block at all gives no
// value.
std::optional<std::uint32_t> EntryBlocks::best(Score score) const {
  std::optional<std::uint32_t> best;
  for (const auto& block : blocks)
    if (block && (!best || (*block)[static_cast<int>(score)] < *best)) best = (*block)[static_cast<int>(score)];
  return best;
}

// One scored block cannot show a spread, so fewer than two give none rather than 0. With 100, none
// and 108 the spread is taken between 108 and 100.
std::optional<double> EntryBlocks::blockSpread(Score score) const {
  std::optional<std::uint32_t> fastest, slowest;
  std::size_t scored = 0;
  for (const auto& block : blocks) {
    if (!block) continue;
    const std::uint32_t value = (*block)[static_cast<int>(score)];
    ++scored;
    if (!fastest || value < *fastest) fastest = value;
    if (!slowest || value > *slowest) slowest = value;
  }
  if (scored < 2) return std::nullopt;
  return figures::spreadPercent(*slowest, *fastest);
}

// Keeps every entry's blocks as long as blockCount, so that an index means the same run in all
// entries. An entry first seen in the third run gets two empty slots before its score.
void Machine::addBlock(const std::vector<std::pair<std::string, std::optional<Scores>>>& lines) {
  const std::size_t index = blockCount++;
  for (const auto& [name, scores] : lines) {
    auto found = entries.find(name);
    if (found == entries.end()) {
      found = entries.emplace(name, EntryBlocks{}).first;
      found->second.blocks.reserve(16);
    }
    EntryBlocks& figures = found->second;
    // Resized before the fault is looked at, so a faulted line still leaves an empty slot for this
    // run.
    figures.blocks.resize(blockCount);
    if (!scores) {
      figures.faulted = true;  // a 9999 line never wins, but it marks the entry
      continue;
    }
    auto& slot = figures.blocks[index];
    if (!slot) {
      slot = *scores;
    } else {
      // A name repeated within one run keeps the smaller of each score separately: {10, 20, 30,
      // 60} and {12, 18, 31, 61} become {10, 18, 30, 60}. The four may thus come from different
      // lines.
      for (std::size_t i = 0; i < 4; ++i) (*slot)[i] = std::min((*slot)[i], (*scores)[i]);
    }
  }
  // Entries without a line in this run get their empty slot here.
  for (auto& [name, figures] : entries)
    if (figures.blocks.size() != blockCount) figures.blocks.resize(blockCount);
}

// Gives positions in entries, not names; they also index the medians that the bootstrap makes from
// the same sample.
std::vector<std::size_t> SweepSample::copiesOf(const std::string& algorithm) const {
  std::vector<std::size_t> copies;
  for (std::size_t e = 0; e < entries.size(); ++e)
    if (candidates::algorithmOf(entries[e]) == algorithm) copies.push_back(e);
  return copies;
}

// Without intervals the result is an empty bootstrap. The resampling runs anew at each call, so
// sweepFigures calls it once per machine and reuses the result.
statistics::MedianBootstrap SweepSample::bootstrap() const {
  return hasIntervals() ? figures::resampledFigures(parts, seed) : statistics::MedianBootstrap{};
}

namespace {

// A machine's entries grouped by algorithm, with its failed validations.
struct Copies {
  // Pointers into the machine's own entries: a grouping is usable only while that machine lives
  // and its entries stay in place.
  std::vector<std::pair<const std::string*, const EntryBlocks*>> entries;
  bool failedValidation = false;
};
using Grouped = std::map<std::string, Copies>;

// A failed validation without any benchmark line still makes a group, one with no entries. The
// algorithm then counts as present and failed, but has no value.
Grouped group(const Machine& machine) {
  Grouped grouped;
  for (const auto& [name, figures] : machine.entries) grouped[std::string(candidates::algorithmOf(name))].entries.emplace_back(&name, &figures);
  for (const auto& name : machine.failedValidation) grouped[std::string(candidates::algorithmOf(name))].failedValidation = true;
  return grouped;
}

// Joins an algorithm's copies on one machine into a cell. Copies with bests of 100 and 110 give
// the value 100, the name and block spread of that copy, and an alignment spread between 110 and
// 100.
Cell cellFor(const Machine& machine, const Grouped& grouped, const std::string& algorithm, Score score) {
  Cell cell;
  const auto found = grouped.find(algorithm);
  if (found == grouped.end()) return cell;
  cell.present = true;
  cell.failedValidation = found->second.failedValidation;
  std::optional<std::uint32_t> slowest;
  // Every entry must have passed for this to stay true. A group without entries exists only
  // through a failed validation, so it cannot count as validated by default.
  cell.validated = !cell.failedValidation;
  for (const auto& [name, figures] : found->second.entries) {
    cell.validated = cell.validated && machine.passedValidation.count(*name) > 0;
    cell.faulted = cell.faulted || figures->faulted;
    cell.unstable = cell.unstable || machine.unstable.count(*name) > 0;
    const auto best = figures->best(score);
    // An entry with no scored block is no copy to compare, but its fault, unstable and validation
    // marks have already been taken.
    if (!best) continue;
    ++cell.copies;
    // Strictly less, so on a tie the first copy in the order of entries stays the best one.
    if (!cell.value || *best < *cell.value) {
      cell.value = best;
      cell.bestCopy = *name;
      cell.blockSpread = figures->blockSpread(score);
    }
    if (!slowest || *best > *slowest) slowest = best;
  }
  // Two counted copies guarantee that both the slowest and the value are set.
  if (cell.copies >= 2) cell.alignmentSpread = figures::spreadPercent(*slowest, *cell.value);
  return cell;
}

}  // namespace

namespace {

// What a machine's sweeps give one algorithm.
struct SweepCell {
  double relative = 0;
  std::optional<statistics::Interval> interval;
  double figure = 0;
  std::optional<statistics::Interval> figureInterval;
};

// The sweeps' share of the total's table: per algorithm (in the order of
// names) and machine the relative speed from the medians, the machine's
// ranks, and per algorithm the logarithms of its relative speeds summed in
// each resample over the machines, so that a geometric mean can be
// resampled without keeping every machine's resamples.
struct SweepFigures {
  std::vector<std::vector<std::optional<SweepCell>>> cells;           // [name][machine]
  std::vector<std::vector<std::optional<figures::RankedAlgorithm>>> ranks;  // [name][machine]
  std::vector<std::vector<EntryRank>> entries;                             // [machine]
  std::vector<std::vector<double>> logSums;                           // [name][resample]
  std::vector<std::size_t> machinesSummed;                            // [name]
};

// Ranks a sample's entries one by one, copies of an algorithm apart, and returns them in rank
// order, each with the interval of its ratio to the next. Entries without a rank are left out.
std::vector<EntryRank> entryRanks(const SweepSample& sample, const statistics::MedianBootstrap& bootstrap) {
  std::vector<const statistics::Resampled*> figures;
  // A null pointer holds the place of an entry without a median, so positions still match
  // sample.entries.
  for (const auto& figure : bootstrap.medians) figures.push_back(figure ? &*figure : nullptr);
  const auto ranks = statistics::rankIntervals(figures, figures::kConfidence);
  std::vector<EntryRank> entries;
  std::vector<std::size_t> indices;
  for (std::size_t e = 0; e < ranks.size() && e < sample.entries.size(); ++e)
    if (ranks[e]) {
      entries.push_back({sample.entries[e], figures[e]->estimate, figures::figureInterval(*figures[e]), *ranks[e], {}});
      // Maps a position in the shortened list back to its figure. If entries 0, 2 and 3 have ranks
      // 2, 1 and 3, indices is 0, 2, 3 and order is 1, 0, 2; the first ratio is then figure 0 to
      // figure 2.
      indices.push_back(e);
    }
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].rank.rank < entries[b].rank.rank; });
  std::vector<EntryRank> sorted;
  for (std::size_t k = 0; k < order.size(); ++k) {
    sorted.push_back(std::move(entries[order[k]]));
    if (k + 1 < order.size())
      sorted.back().nextRatioInterval =
          figures::figureInterval(statistics::ratioOf(*figures[indices[order[k + 1]]], *figures[indices[order[k]]]));
  }
  return sorted;
}

// Fills the tables one machine at a time. A machine without intervals leaves its places empty, and
// compare falls back on its line scores there.
SweepFigures sweepFigures(const std::vector<Machine>& machines, const std::vector<std::string>& names,
                          const std::string& baseline, const std::vector<bool>& hasBaselineLine) {
  // The variable hides the namespace of the same name, but a name before :: is looked up only as a
  // namespace or type, so figures::rankAlgorithms still finds the namespace.
  SweepFigures figures;
  figures.cells.assign(names.size(), std::vector<std::optional<SweepCell>>(machines.size()));
  figures.ranks.assign(names.size(), std::vector<std::optional<figures::RankedAlgorithm>>(machines.size()));
  figures.entries.assign(machines.size(), {});
  figures.logSums.assign(names.size(), {});
  figures.machinesSummed.assign(names.size(), 0);
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const std::optional<SweepSample>& sample = machines[m].sweeps;
    if (!sample || !sample->hasIntervals()) continue;
    const statistics::MedianBootstrap bootstrap = sample->bootstrap();
    std::vector<std::vector<std::size_t>> copies;
    for (const auto& name : names) copies.push_back(sample->copiesOf(name));
    for (figures::RankedAlgorithm& ranked : figures::rankAlgorithms(bootstrap, copies))
      if (ranked.rank) figures.ranks[ranked.algorithm][m] = std::move(ranked);
    figures.entries[m] = entryRanks(*sample, bootstrap);
    // Ranks within a machine need no baseline, so they are stored before this test; only the
    // relative speeds below depend on it.
    if (!hasBaselineLine[m]) continue;
    const auto baselineFigure = figures::algorithmFigure(bootstrap, sample->copiesOf(baseline));
    if (!baselineFigure) continue;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto figure = figures::algorithmFigure(bootstrap, copies[i]);
      // Written as a negation so that a NaN is refused along with zero and negative figures, none
      // of which gives a usable ratio or logarithm.
      if (!figure || !(figure->estimate > 0)) continue;
      const statistics::Resampled relative = statistics::ratioOf(*baselineFigure, *figure);
      figures.cells[i][m] = SweepCell{relative.estimate, figures::figureInterval(relative), figure->estimate,
                                      figures::figureInterval(*figure)};
      auto& sums = figures.logSums[i];
      if (sums.empty()) sums.assign(relative.resamples.size(), 0.0);
      if (sums.size() != relative.resamples.size()) continue;  // never: every bootstrap has as many resamples
      for (std::size_t r = 0; r < sums.size(); ++r) sums[r] += std::log(relative.resamples[r]);
      // Counts the machines in the sum, so that compare can tell whether the sum covers the whole
      // mean.
      ++figures.machinesSummed[i];
    }
  }
  return figures;
}

}  // namespace

// Builds the rows in the order of names, fills one cell per machine, then ranks the finished rows
// and moves them into the table in rank order.
Table compare(const std::vector<Machine>& machines, Score score, const ContestNames& contest) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  auto add = [&](const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  // Every algorithm that has a line somewhere; the table's own first, in
  // table order, so that ties keep it.
  std::set<std::string> present;
  std::vector<Grouped> grouped;
  grouped.reserve(machines.size());
  for (const Machine& machine : machines) {
    grouped.push_back(group(machine));
    for (const auto& [name, copies] : grouped.back()) present.insert(name);
  }
  if (present.count(contest.baseline)) add(contest.baseline);
  for (const auto& name : contest.algorithms)
    if (present.count(name)) add(name);
  for (const auto& name : present) add(name);
  const std::set<std::string> known(contest.algorithms.begin(), contest.algorithms.end());

  Table table;
  table.score = score;
  std::vector<std::optional<std::uint32_t>> baseline;
  std::vector<bool> hasBaselineLine;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    baseline.push_back(cellFor(machines[m], grouped[m], contest.baseline, score).value);
    // A baseline of 0 counts as missing: it would give relative speeds of 0, whose logarithm is
    // minus infinity.
    hasBaselineLine.push_back(baseline.back() && *baseline.back() > 0);
    if (!hasBaselineLine.back()) table.withoutBaseline.push_back(m);
  }
  // Sweeps are timed as whole sweeps of the three sub-benchmarks: they
  // speak for the total only.
  SweepFigures sweeps;
  if (score == Score::Total) sweeps = sweepFigures(machines, names, contest.baseline, hasBaselineLine);

  struct RankedRow {
    Row row;
    std::optional<statistics::Resampled> geometricMean;
  };
  std::vector<RankedRow> rows;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Row row;
    row.algorithm = names[i];
    row.inTable = names[i] == contest.baseline || known.count(names[i]) > 0;
    // Loaded: so the record says, or a loaded run's name the table does not know.
    for (const Machine& machine : machines) {
      for (const std::string& entry : machine.loadedEntries) row.loaded = row.loaded || candidates::algorithmOf(entry) == names[i];
      if (machine.loadedRun && !row.inTable)
        for (const auto& entry : machine.entries) row.loaded = row.loaded || candidates::algorithmOf(entry.first) == names[i];
    }
    double logSum = 0;
    std::size_t speeds = 0, fromSweeps = 0;
    for (std::size_t m = 0; m < machines.size(); ++m) {
      Cell cell = cellFor(machines[m], grouped[m], names[i], score);
      // For other scores the sweep tables are empty, so the score must be tested before they are
      // indexed.
      if (score == Score::Total && sweeps.ranks[i][m]) {
        cell.machineRank = sweeps.ranks[i][m]->rank;
        cell.nextRatioInterval = sweeps.ranks[i][m]->nextRatio;
      }
      if (score == Score::Total && sweeps.cells[i][m]) {
        const SweepCell& fromSweep = *sweeps.cells[i][m];
        cell.relative = fromSweep.relative;
        cell.relativeInterval = fromSweep.interval;
        cell.figure = fromSweep.figure;
        cell.figureInterval = fromSweep.figureInterval;
        ++fromSweeps;
      } else if (cell.value && *cell.value > 0 && hasBaselineLine[m]) {
        // Above 1 is faster than the baseline: 200 against 100 gives 2.0. The cast keeps the
        // division from being cut to a whole number.
        cell.relative = static_cast<double>(*baseline[m]) / *cell.value;
      }
      if (cell.relative) {
        // Speeds of 2.0 and 0.5 have logarithms that cancel, giving a mean of 1. Machines without
        // a relative speed are left out of both sum and count.
        logSum += std::log(*cell.relative);
        ++speeds;
      }
      if (cell.present) ++row.presentOn;
      if (cell.failedValidation) row.failedOn.push_back(m);
      if (cell.faulted) row.faultedOn.push_back(m);
      if (cell.present && !cell.validated && !cell.failedValidation) row.notValidatedOn.push_back(m);
      row.cells.push_back(std::move(cell));
    }
    RankedRow ranked;
    if (speeds > 0) row.geometricMean = std::exp(logSum / static_cast<double>(speeds));
    // An interval only where every machine of the mean gave one: a mean
    // part resampled and part fixed would claim more than it knows.
    if (speeds > 0 && fromSweeps == speeds && sweeps.machinesSummed[i] == speeds) {
      statistics::Resampled mean;
      mean.estimate = *row.geometricMean;
      for (const double sum : sweeps.logSums[i]) mean.resamples.push_back(std::exp(sum / static_cast<double>(speeds)));
      row.geometricMeanInterval = figures::figureInterval(mean);
      ranked.geometricMean = std::move(mean);
    }
    ranked.row = std::move(row);
    rows.push_back(std::move(ranked));
  }
  // The clean first, then the marked, then those with no mean to rank;
  // faster (a larger mean) first. A mean without an interval ranks by its
  // position: no interval, no claim that neighbours are alike.
  std::vector<figures::RankedItem> items;
  for (const RankedRow& ranked : rows) {
    const Row& row = ranked.row;
    // The mean is negated so that larger ones sort first. The items point into rows, which must
    // not grow while they are in use.
    items.push_back({!row.geometricMean ? 2 : row.marked() ? 1 : 0,
                     row.geometricMean ? std::optional<double>(-*row.geometricMean) : std::nullopt,
                     ranked.geometricMean ? &*ranked.geometricMean : nullptr});
  }
  // The order and the positions from the rank table; the intervals from the
  // resampled means of each group, a larger mean ranking first, offset by
  // the rows of the groups before it.
  const figures::RankTable ranks = figures::rankTable(items);
  // Ordered by group number, so the loop below meets the clean rows before the marked ones and the
  // offset adds up rightly.
  std::map<int, std::vector<std::size_t>> groups;
  for (const std::size_t i : ranks.order)
    if (ranks.ranks[i]) groups[items[i].group].push_back(i);
  std::vector<std::optional<statistics::RankInterval>> intervals(rows.size());
  int before = 0;
  for (const auto& [group, members] : groups) {
    std::vector<statistics::Resampled> negated;
    std::vector<std::size_t> resampledMembers;
    for (const std::size_t i : members)
      if (rows[i].geometricMean) {
        // Intervals are ranked with smaller figures first, as for the times in entryRanks;
        // negating the estimate and every resample puts larger means first.
        statistics::Resampled figure{-rows[i].geometricMean->estimate, {}};
        for (const double v : rows[i].geometricMean->resamples) figure.resamples.push_back(-v);
        negated.push_back(std::move(figure));
        resampledMembers.push_back(i);
      }
    // The pointers are taken only once negated is complete, since its growth could move the
    // elements.
    std::vector<const statistics::Resampled*> pointers;
    for (const auto& figure : negated) pointers.push_back(&figure);
    const auto ranked = statistics::rankIntervals(pointers, figures::kConfidence);
    for (std::size_t k = 0; k < resampledMembers.size(); ++k) {
      statistics::RankInterval interval = *ranked[k];
      // Ranked within the resampled of its group: the rows before them in
      // the group (none: the table puts ties in the same order) and the
      // groups before it come first.
      interval.low += before;
      // After four clean rows, a marked row with the interval 1 to 2 within its group gets 5 to 6.
      interval.high += before;
      intervals[resampledMembers[k]] = interval;
    }
    // Counts all members, also those without resamples, because each takes up a row.
    before += static_cast<int>(members.size());
  }
  for (const std::size_t i : ranks.order) {
    Row& row = rows[i].row;
    if (ranks.ranks[i]) {
      // Position in the table, one per row.
      row.rank = static_cast<int>(table.rows.size()) + 1;
      row.rankLow = row.rankHigh = row.rank;
      if (intervals[i]) {
        // The interval is widened where needed to hold the row's own position: position 3 with 4
        // to 6 becomes 3 to 6. Without an interval both ends stay at the position.
        row.rankLow = std::min(intervals[i]->low, row.rank);
        row.rankHigh = std::max(intervals[i]->high, row.rank);
      }
    }
    table.rows.push_back(std::move(row));
  }
  if (score == Score::Total) table.entries = std::move(sweeps.entries);
  return table;
}

// Sums up how far the totals of a machine's entries vary between runs. Entries with fewer than two
// scored blocks take no part; if none is left, the summary stays at its defaults with a count of
// 0.
BlockSpreadSummary blockSpreadSummary(const Machine& machine) {
  BlockSpreadSummary summary;
  std::vector<double> spreads;
  for (const auto& [name, figures] : machine.entries) {
    const auto spread = figures.blockSpread(Score::Total);
    if (!spread) continue;
    spreads.push_back(*spread);
    // The test for an empty name lets the first spread be taken even when it is 0, so a machine
    // whose runs agree exactly still names an entry.
    if (*spread > summary.largest || summary.largestEntry.empty()) {
      summary.largest = *spread;
      summary.largestEntry = name;
    }
  }
  summary.entries = spreads.size();
  if (spreads.empty()) return summary;
  std::sort(spreads.begin(), spreads.end());
  const std::size_t n = spreads.size();
  // Spreads of 1, 3 and 7 give 3; 1, 3, 7 and 9 give 5, the mean of the middle two.
  summary.median = n % 2 ? spreads[n / 2] : (spreads[n / 2 - 1] + spreads[n / 2]) / 2;
  return summary;
}

}  // namespace results
