// The comparison model: best of blocks, relative speed, geometric mean, ranks.
#include "results/comparison.h"

#include <algorithm>
#include <cmath>

namespace results {

std::string scoreName(Score score) {
  switch (score) {
    case Score::sub1: return "sub 1";
    case Score::sub2: return "sub 2";
    case Score::sub3: return "sub 3";
    case Score::total: break;
  }
  return "total";
}

double spread(double a, double b) {
  const double mean = (a + b) / 2;
  return mean > 0 ? std::fabs(a - b) / mean : 0.0;
}

std::optional<std::uint32_t> EntryFigures::best(Score score) const {
  std::optional<std::uint32_t> best;
  for (const auto& block : blocks)
    if (block && (!best || (*block)[static_cast<int>(score)] < *best)) best = (*block)[static_cast<int>(score)];
  return best;
}

std::optional<double> EntryFigures::blockSpread(Score score) const {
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
  return spread(*slowest, *fastest);
}

void Machine::addBlock(const std::vector<std::pair<std::string, std::optional<Scores>>>& lines) {
  const std::size_t index = blockCount++;
  for (const auto& [name, scores] : lines) {
    auto found = entries.find(name);
    if (found == entries.end()) {
      found = entries.emplace(name, EntryFigures{}).first;
      found->second.blocks.reserve(16);
    }
    EntryFigures& figures = found->second;
    figures.blocks.resize(blockCount);
    if (!scores) {
      figures.faulted = true;  // a 9999 line never wins, but it marks the entry
      continue;
    }
    auto& slot = figures.blocks[index];
    if (!slot) {
      slot = *scores;
    } else {
      for (std::size_t i = 0; i < 4; ++i) (*slot)[i] = std::min((*slot)[i], (*scores)[i]);
    }
  }
  for (auto& [name, figures] : entries)
    if (figures.blocks.size() != blockCount) figures.blocks.resize(blockCount);
}

std::string algorithmName(std::string_view entryName) {
  const std::size_t n = entryName.size();
  if (n > 2 && entryName[n - 2] == '_' && entryName[n - 1] >= 'a' && entryName[n - 1] <= 'd')
    return std::string(entryName.substr(0, n - 2));
  return std::string(entryName);
}

std::string Row::status(const std::vector<std::string>& machineNames) const {
  auto join = [&machineNames](const std::vector<std::size_t>& machines) {
    std::string text;
    for (const std::size_t m : machines) text += (text.empty() ? "" : ", ") + machineNames.at(m);
    return text;
  };
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  if (!failedOn.empty()) add("failed validation on " + join(failedOn));
  if (!faultedOn.empty()) add("9999 on " + join(faultedOn));
  if (!notValidatedOn.empty())
    add(notValidatedOn.size() == presentOn && failedOn.empty() ? "not validated"
                                                               : "not validated on " + join(notValidatedOn));
  return text.empty() ? "passed" : text;
}

namespace {

// A machine's entries grouped by algorithm, with its failed validations.
struct Copies {
  std::vector<std::pair<const std::string*, const EntryFigures*>> entries;
  bool failedValidation = false;
};
using Grouped = std::map<std::string, Copies>;

Grouped group(const Machine& machine) {
  Grouped grouped;
  for (const auto& [name, figures] : machine.entries) grouped[algorithmName(name)].entries.emplace_back(&name, &figures);
  for (const auto& name : machine.failedValidation) grouped[algorithmName(name)].failedValidation = true;
  return grouped;
}

Cell cellFor(const Machine& machine, const Grouped& grouped, const std::string& algorithm, Score score) {
  Cell cell;
  const auto found = grouped.find(algorithm);
  if (found == grouped.end()) return cell;
  cell.present = true;
  cell.failedValidation = found->second.failedValidation;
  std::optional<std::uint32_t> slowest;
  cell.validated = !cell.failedValidation;
  for (const auto& [name, figures] : found->second.entries) {
    cell.validated = cell.validated && machine.passedValidation.count(*name) > 0;
    cell.faulted = cell.faulted || figures->faulted;
    cell.unstable = cell.unstable || machine.unstable.count(*name) > 0;
    const auto best = figures->best(score);
    if (!best) continue;
    ++cell.copies;
    if (!cell.value || *best < *cell.value) {
      cell.value = best;
      cell.bestCopy = *name;
      cell.blockSpread = figures->blockSpread(score);
    }
    if (!slowest || *best > *slowest) slowest = best;
  }
  if (cell.copies >= 2) cell.alignmentSpread = spread(*slowest, *cell.value);
  return cell;
}

}  // namespace

Table compare(const std::vector<Machine>& machines, Score score, const Catalogue& catalogue) {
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
  if (present.count(catalogue.baseline)) add(catalogue.baseline);
  for (const auto& name : catalogue.algorithms)
    if (present.count(name)) add(name);
  for (const auto& name : present) add(name);
  const std::set<std::string> known(catalogue.algorithms.begin(), catalogue.algorithms.end());

  Table table;
  table.score = score;
  std::vector<std::optional<std::uint32_t>> baseline;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    baseline.push_back(cellFor(machines[m], grouped[m], catalogue.baseline, score).value);
    if (!baseline.back() || *baseline.back() == 0) table.withoutBaseline.push_back(m);
  }
  for (const auto& name : names) {
    Row row;
    row.algorithm = name;
    row.inTable = name == catalogue.baseline || known.count(name) > 0;
    double logSum = 0;
    std::size_t speeds = 0;
    for (std::size_t m = 0; m < machines.size(); ++m) {
      Cell cell = cellFor(machines[m], grouped[m], name, score);
      if (cell.value && *cell.value > 0 && baseline[m] && *baseline[m] > 0) {
        cell.relative = static_cast<double>(*baseline[m]) / *cell.value;
        logSum += std::log(*cell.relative);
        ++speeds;
      }
      if (cell.present) ++row.presentOn;
      if (cell.failedValidation) row.failedOn.push_back(m);
      if (cell.faulted) row.faultedOn.push_back(m);
      if (cell.present && !cell.validated && !cell.failedValidation) row.notValidatedOn.push_back(m);
      row.cells.push_back(std::move(cell));
    }
    if (speeds > 0) row.geometricMean = std::exp(logSum / static_cast<double>(speeds));
    table.rows.push_back(std::move(row));
  }
  auto group = [](const Row& row) { return !row.geometricMean ? 2 : row.marked() ? 1 : 0; };
  std::stable_sort(table.rows.begin(), table.rows.end(), [&](const Row& a, const Row& b) {
    if (group(a) != group(b)) return group(a) < group(b);
    if (a.geometricMean && b.geometricMean && *a.geometricMean != *b.geometricMean)
      return *a.geometricMean > *b.geometricMean;
    return false;
  });
  for (std::size_t i = 0; i < table.rows.size(); ++i)
    if (table.rows[i].geometricMean) table.rows[i].rank = static_cast<int>(i + 1);
  return table;
}

BlockSpreadSummary blockSpreadSummary(const Machine& machine) {
  BlockSpreadSummary summary;
  std::vector<double> spreads;
  for (const auto& [name, figures] : machine.entries) {
    const auto spread = figures.blockSpread(Score::total);
    if (!spread) continue;
    spreads.push_back(*spread);
    if (*spread > summary.largest || summary.largestEntry.empty()) {
      summary.largest = *spread;
      summary.largestEntry = name;
    }
  }
  summary.entries = spreads.size();
  if (spreads.empty()) return summary;
  std::sort(spreads.begin(), spreads.end());
  const std::size_t n = spreads.size();
  summary.median = n % 2 ? spreads[n / 2] : (spreads[n / 2 - 1] + spreads[n / 2]) / 2;
  return summary;
}

}  // namespace results
