// The table as Markdown, CSV and JSON.
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "results/report.h"

namespace results {

std::string fixed(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string percent(double fraction) { return fixed(fraction * 100.0, 1); }

std::string copyLetter(const std::string& entryName) {
  return algorithmName(entryName) == entryName ? std::string() : entryName.substr(entryName.size() - 1);
}

std::string machineLabel(std::size_t index) { return "M" + std::to_string(index + 1); }

namespace {

std::string markdownText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // Underscores inside names are no emphasis in tables; these would be.
    if (c == '|' || c == '\\' || c == '*' || c == '`' || c == '<') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string cellText(const Cell& cell) {
  if (!cell.present) return "-";
  std::string text;
  if (cell.relative) {
    text = fixed(*cell.relative, 2);
  } else {
    text = "n/a";
  }
  if (cell.value) {
    text += " (" + std::to_string(*cell.value);
    const std::string letter = copyLetter(cell.bestCopy);
    if (!letter.empty()) text += " " + letter;
    if (cell.alignmentSpread) text += "; " + percent(*cell.alignmentSpread) + " %";
    text += ")";
  }
  if (cell.failedValidation) text += " FAILED";
  if (cell.faulted) text += " 9999";
  if (cell.unstable) text += " ~";
  return text;
}

void markdownTable(std::string& out, const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  out += "| Rank | Algorithm | Geo. mean |";
  for (std::size_t m = 0; m < machines.size(); ++m) out += " " + machineLabel(m) + " |";
  out += " Status |\n|---:|---|---:|";
  for (std::size_t m = 0; m < machines.size(); ++m) out += "---|";
  out += "---|\n";
  for (const Row& row : table.rows) {
    out += "| " + std::to_string(row.rank) + " | " + markdownText(row.algorithm) + (row.inTable ? "" : " (not in this version)") +
           " | " + (row.geometricMean ? fixed(*row.geometricMean, 2) : "n/a") + " |";
    for (const Cell& cell : row.cells) out += " " + cellText(cell) + " |";
    out += " " + markdownText(row.status()) + " |\n";
  }
}

}  // namespace

std::string renderMarkdown(const Report& report) {
  const auto& machines = report.collection->machines;
  std::string out = "# CompareStr results\n\n";
  out += std::to_string(machines.size()) + (machines.size() == 1 ? " machine" : " machines") + ", " +
         std::to_string(report.tables.front().rows.size()) + " algorithms. Relative speed = " +
         markdownText(report.baseline) +
         " total / total on the same machine (2.00 is twice as fast); geometric mean over the machines.\n\n";
  out += "| | Machine | Version | Runs | Dates | File |\n|---|---|---|---:|---|---|\n";
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const Machine& machine = machines[m];
    std::string dates = machine.runDates.empty() ? "" : machine.runDates.front();
    if (machine.runDates.size() > 1) dates += " to " + machine.runDates.back();
    out += "| " + machineLabel(m) + " | " + markdownText(machine.name) + " | " + markdownText(machine.version) + " | " +
           std::to_string(machine.blockCount) + " | " + markdownText(dates) + " | " + markdownText(machine.file) + " |\n";
  }
  for (const Table& table : report.tables) {
    out += "\n## Ranking by " + scoreName(table.score) + "\n\n";
    markdownTable(out, report, table);
  }
  out += "\nEach machine's cell: relative speed (best copy's score and its letter; alignment spread, (slowest copy - fastest copy) / fastest copy). "
         "FAILED: a failed validation line; 9999: a candidate that raised; ~: unstable in the run record.\n";
  bool anySpread = false;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const BlockSpreadSummary summary = blockSpreadSummary(machines[m]);
    if (summary.entries == 0) continue;
    if (!anySpread) out += "\n## Spread between run blocks\n\n";
    anySpread = true;
    out += "- " + machineLabel(m) + ": " + std::to_string(machines[m].blockCount) + " blocks, median " +
           percent(summary.median) + " %, largest " + percent(summary.largest) + " % (" +
           markdownText(summary.largestEntry) + ")\n";
  }
  return out;
}

namespace {

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string cellStatus(const Cell& cell) {
  if (!cell.present) return "missing";
  std::string status;
  if (cell.failedValidation) status = "failed validation";
  if (cell.faulted) status += (status.empty() ? "" : "; ") + std::string("9999");
  if (status.empty()) status = "passed";
  if (cell.unstable) status += "; unstable";
  return status;
}

}  // namespace

std::string renderCsv(const Report& report) {
  const auto& machines = report.collection->machines;
  std::string out =
      "rank,algorithm,machine,best copy,total,relative speed,alignment spread (%),geometric mean,status,"
      "blocks,block spread (%),score\r\n";
  for (const Table& table : report.tables) {
    for (const Row& row : table.rows) {
      for (std::size_t m = 0; m < machines.size(); ++m) {
        const Cell& cell = row.cells[m];
        out += std::to_string(row.rank) + "," + csvField(row.algorithm) + "," + csvField(machines[m].name) + "," +
               csvField(cell.bestCopy) + "," + (cell.value ? std::to_string(*cell.value) : "") + "," +
               (cell.relative ? fixed(*cell.relative, 4) : "") + "," +
               (cell.alignmentSpread ? fixed(*cell.alignmentSpread * 100, 2) : "") + "," +
               (row.geometricMean ? fixed(*row.geometricMean, 4) : "") + "," + csvField(cellStatus(cell)) + "," +
               std::to_string(machines[m].blockCount) + "," + (cell.blockSpread ? fixed(*cell.blockSpread * 100, 2) : "") +
               "," + scoreName(table.score) + "\r\n";
      }
    }
  }
  return out;
}

namespace {

using nlohmann::ordered_json;

ordered_json optionalNumber(const std::optional<double>& value, int decimals) {
  if (!value) return nullptr;
  const double scale = std::pow(10.0, decimals);
  return std::round(*value * scale) / scale;
}

ordered_json tableJson(const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  ordered_json rows = ordered_json::array();
  for (const Row& row : table.rows) {
    ordered_json perMachine = ordered_json::array();
    for (std::size_t m = 0; m < machines.size(); ++m) {
      const Cell& cell = row.cells[m];
      perMachine.push_back({
          {"machine", machines[m].name},
          {"best_copy", cell.bestCopy.empty() ? ordered_json(nullptr) : ordered_json(cell.bestCopy)},
          {"total", cell.value ? ordered_json(*cell.value) : ordered_json(nullptr)},
          {"relative_speed", optionalNumber(cell.relative, 4)},
          {"alignment_spread_percent",
           optionalNumber(cell.alignmentSpread ? std::optional<double>(*cell.alignmentSpread * 100) : std::nullopt, 2)},
          {"block_spread_percent",
           optionalNumber(cell.blockSpread ? std::optional<double>(*cell.blockSpread * 100) : std::nullopt, 2)},
          {"status", cellStatus(cell)},
      });
    }
    rows.push_back({{"name", row.algorithm},
                    {"rank", row.rank},
                    {"geometric_mean", optionalNumber(row.geometricMean, 4)},
                    {"status", row.status()},
                    {"in_table", row.inTable},
                    {"machines", std::move(perMachine)}});
  }
  return rows;
}

}  // namespace

std::string renderJson(const Report& report) {
  const Collection& collection = *report.collection;
  ordered_json machines = ordered_json::array();
  for (const Machine& machine : collection.machines) {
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
                        {"record", machine.recordFacts}});
  }
  ordered_json document = {{"format", "tiltyard-results/1"},
                           {"baseline", report.baseline},
                           {"machines", std::move(machines)},
                           {"algorithms", tableJson(report, report.tables.front())}};
  if (report.tables.size() > 1) {
    ordered_json bySub = ordered_json::object();
    for (std::size_t t = 1; t < report.tables.size(); ++t)
      bySub[scoreName(report.tables[t].score)] = tableJson(report, report.tables[t]);
    document["by_sub"] = std::move(bySub);
  }
  ordered_json warnings = ordered_json::array();
  for (const Warning& warning : collection.warnings)
    warnings.push_back({{"file", warning.file}, {"line", warning.line}, {"message", warning.message}});
  document["warnings"] = std::move(warnings);
  return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace results
