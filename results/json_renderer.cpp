// The report as JSON ("tiltyard-results/3"): the machines, the tables and the
// warnings.
#include <cmath>

#include <nlohmann/json.hpp>

#include "figures/entry_figures.h"
#include "results/report.h"
#include "results/report_texts.h"

namespace results {

namespace {

using nlohmann::ordered_json;

// Gives null for a missing value, else a number rounded by scaling: 1.23456 with 4 decimals
// becomes 12345.6, then 12346, then 1.2346. It stays a number and not text, so trailing zeros are
// not kept.
ordered_json optionalNumber(const std::optional<double>& value, int decimals) {
  if (!value) return nullptr;
  const double scale = std::pow(10.0, decimals);
  return std::round(*value * scale) / scale;
}

// An interval becomes the pair [low, high], or a single null when there is none, so a reader has
// to test for null before indexing.
ordered_json intervalJson(const std::optional<statistics::Interval>& interval, int decimals) {
  if (!interval) return nullptr;
  return ordered_json::array({optionalNumber(interval->low, decimals), optionalNumber(interval->high, decimals)});
}

// Builds the rows of one table in rank order, each with its list of machines in the collection's
// order. The keys are the same for all tables, so "total" holds the cell's value in the
// sub-benchmarks' tables too, and the table's score tells which figure it is.
ordered_json tableJson(const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  ordered_json rows = ordered_json::array();
  // The status text gets the full machine names here, where the HTML page passes its short column
  // labels to the same function.
  const std::vector<std::string> names = machineNames(report);
  for (const Row& row : table.rows) {
    ordered_json perMachine = ordered_json::array();
    for (std::size_t m = 0; m < machines.size(); ++m) {
      const Cell& cell = row.cells[m];
      // A list of pairs that start with a string becomes a JSON object, and ordered_json keeps the
      // keys in the order written. Both arms of each conditional are wrapped in ordered_json
      // because nullptr and a string or a number have no common type.
      perMachine.push_back({
          {"machine", machines[m].name},
          {"best_copy", cell.bestCopy.empty() ? ordered_json(nullptr) : ordered_json(cell.bestCopy)},
          {"total", cell.value ? ordered_json(*cell.value) : ordered_json(nullptr)},
          {"relative_speed", optionalNumber(cell.relative, 4)},
          {"alignment_spread_percent",
           optionalNumber(cell.alignmentSpread, 2)},
          {"block_spread_percent",
           optionalNumber(cell.blockSpread, 2)},
          {"status", cellStatus(cell)},
          {"relative_speed_interval", intervalJson(cell.relativeInterval, 4)},
          {"figure", optionalNumber(cell.figure, 2)},
          {"figure_interval", intervalJson(cell.figureInterval, 2)},
          {"rank", cell.machineRank ? ordered_json(cell.machineRank->rank) : ordered_json(nullptr)},
          {"rank_low", cell.machineRank ? ordered_json(cell.machineRank->low) : ordered_json(nullptr)},
          {"rank_high", cell.machineRank ? ordered_json(cell.machineRank->high) : ordered_json(nullptr)},
          {"next_ratio_interval", intervalJson(cell.nextRatioInterval, 6)},
      });
    }
    // An unranked row holds 0 as its rank, which is written as null for the rank and both its
    // bounds, so that no reader sorts it ahead of rank 1. The machines' list is moved, as it is
    // not used again and the next row starts a new one.
    rows.push_back({{"name", row.algorithm},
                    {"rank", row.ranked() ? ordered_json(row.rank) : ordered_json(nullptr)},
                    {"rank_low", row.ranked() ? ordered_json(row.rankLow) : ordered_json(nullptr)},
                    {"rank_high", row.ranked() ? ordered_json(row.rankHigh) : ordered_json(nullptr)},
                    {"geometric_mean", optionalNumber(row.geometricMean, 4)},
                    {"geometric_mean_interval", intervalJson(row.geometricMeanInterval, 4)},
                    {"status", rowStatus(row, names)},
                    {"in_table", row.inTable},
                    {"loaded", row.loaded},
                    {"machines", std::move(perMachine)}});
  }
  return rows;
}

// Gives one machine's entries in rank order, or null when the table has none for it. The index is
// compared with the size first, because the outer vector may be shorter than the list of machines.
ordered_json entriesJson(const std::vector<std::vector<EntryRank>>& entries, std::size_t machine) {
  if (machine >= entries.size() || entries[machine].empty()) return nullptr;
  ordered_json list = ordered_json::array();
  for (const EntryRank& entry : entries[machine])
    list.push_back({{"name", entry.name},
                    {"figure", optionalNumber(entry.figure, 2)},
                    {"figure_interval", intervalJson(entry.figureInterval, 2)},
                    {"rank", entry.rank.rank},
                    {"rank_low", entry.rank.low},
                    {"rank_high", entry.rank.high},
                    {"next_ratio_interval", intervalJson(entry.nextRatioInterval, 6)}});
  return list;
}

}  // namespace

// Writes the whole report as one document. The first table supplies both "algorithms" and the
// machines' "entries", so the report must hold at least one table.
std::string renderJson(const Report& report) {
  const Collection& collection = *report.collection;
  ordered_json machines = ordered_json::array();
  for (std::size_t m = 0; m < collection.machines.size(); ++m) {
    const Machine& machine = collection.machines[m];
    // Missing files, rounds and sweeps are written as null, so the keys are there for every
    // machine. "bootstrap" needs sweeps and enough of them for intervals; with too few, "sweeps"
    // still gives their number while "bootstrap" is null. The test for sweeps comes first, as
    // hasIntervals is called through the optional.
    machines.push_back({{"name", machine.name},
                        {"file", machine.file},
                        {"validation_file", machine.validationFile.empty() ? ordered_json(nullptr) : ordered_json(machine.validationFile)},
                        {"record_file", machine.recordFile.empty() ? ordered_json(nullptr) : ordered_json(machine.recordFile)},
                        {"cpu_string", machine.cpuString},
                        {"version", machine.version},
                        {"processor", machine.processor},
                        {"os", machine.os},
                        {"cpu", machine.cpu},
                        {"details", machine.details},
                        {"executable", machine.executable},
                        {"settings", machine.settings},
                        {"run_dates", machine.runDates},
                        {"blocks", machine.blockCount},
                        {"rounds", machine.rounds ? ordered_json(*machine.rounds) : ordered_json(nullptr)},
                        {"has_baseline", hasBaseline(report, m)},
                        {"sweeps", machine.sweeps ? ordered_json(machine.sweeps->sweeps) : ordered_json(nullptr)},
                        {"bootstrap", machine.sweeps && machine.sweeps->hasIntervals()
                                          ? ordered_json{{"resamples", statistics::kResamples},
                                                         {"seed", machine.sweeps->seed},
                                                         {"level", figures::kConfidence},
                                                         {"method", statistics::resampleSchemeName(
                                                                        figures::resampleMethod().scheme)}}
                                          : ordered_json(nullptr)},
                        {"record", machine.recordFacts},
                        {"entries", entriesJson(report.tables.front().entries, m)}});
  }
  ordered_json document = {{"format", "tiltyard-results/3"},
                           {"ranked_by", figures::rankedByName()},
                           {"baseline", report.baseline},
                           {"machines", std::move(machines)},
                           {"algorithms", tableJson(report, report.tables.front())}};
  // With a single table the key "by_sub" is left out altogether, not written as an empty object.
  if (report.tables.size() > 1) {
    ordered_json bySub = ordered_json::object();
    // The score's name is the key, so two tables with the same score would leave just the later
    // one.
    for (std::size_t t = 1; t < report.tables.size(); ++t)
      bySub[scoreName(report.tables[t].score)] = tableJson(report, report.tables[t]);
    document["by_sub"] = std::move(bySub);
  }
  // Made an array from the start, so that a report without warnings has [] here and not null.
  ordered_json warnings = ordered_json::array();
  for (const Warning& warning : collection.warnings)
    warnings.push_back({{"file", warning.file}, {"line", warning.line}, {"message", warning.message}});
  document["warnings"] = std::move(warnings);
  return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace results
