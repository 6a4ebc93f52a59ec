// The table as Markdown, CSV and JSON.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "figures/entry_figures.h"
#include "results/report.h"

namespace results {

// Turns a finished Report into text: renderMarkdown for reading, renderCsv and renderJson for
// other programs. All three walk report.tables, then a table's rows, then the row's cells, and use
// one index m for both collection.machines and row.cells, so the two must keep the same order and
// length. The small helpers up front settle how a number, rank, interval or label is written. The
// first table is also the source of the algorithm count, the baseline list and the per-entry
// ranks, so a report needs at least one table. Nothing here changes the report.
std::string fixed(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// One decimal and no percent sign; callers that want the sign append " %" themselves.
std::string percent(double percentage) { return fixed(percentage, 1); }

// An entry name that algorithmName returns unchanged has no letter and yields an empty string. For
// the others the letter is taken to be the last character of the name.
std::string copyLetter(const std::string& entryName) {
  return algorithmName(entryName) == entryName ? std::string() : entryName.substr(entryName.size() - 1);
}

// Turns the zero-based index into a label counted from one: index 0 is M1.
std::string machineLabel(std::size_t index) { return "M" + std::to_string(index + 1); }

// Same order as the collection, so a position in this list is also a position in row.cells.
// tableJson passes it to Row::status to have machines named in full.
std::vector<std::string> machineNames(const Report& report) {
  std::vector<std::string> names;
  for (const Machine& machine : report.collection->machines) names.push_back(machine.name);
  return names;
}

// The short counterpart of machineNames, position for position. The Markdown tables use it so that
// a status refers to machines by the labels in the column headings.
std::vector<std::string> machineLabels(const Report& report) {
  std::vector<std::string> labels;
  for (std::size_t m = 0; m < report.collection->machines.size(); ++m) labels.push_back(machineLabel(m));
  return labels;
}

// Just adds an "s" unless the count is exactly 1, so 0 gives "0 machines"; nouns with an irregular
// plural don't fit.
std::string counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// A row without a rank shows "-", and its rank fields are not read.
std::string rankText(const Row& row) {
  return row.ranked() ? statistics::rankIntervalText({row.rank, row.rankLow, row.rankHigh}) : "-";
}

std::string intervalText(const statistics::Interval& interval, int decimals) {
  return "[" + fixed(interval.low, decimals) + ", " + fixed(interval.high, decimals) + "]";
}

// Finds the first " MHz" and reads the number that ends right before it: "at 3191.8 MHz" gives
// "3192". The result is empty when there is no such unit, no number before it, or text that does
// not parse as one number.
std::string roundedMhz(const std::string& cpuText) {
  const std::size_t unit = cpuText.find(" MHz");
  if (unit == std::string::npos) return "";
  // Walks back from the unit over digits and dots, so start ends at the first character of the
  // number. The cast matters because std::isdigit is undefined for negative char values, which
  // bytes beyond ASCII can be.
  std::size_t start = unit;
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(cpuText[start - 1])) || cpuText[start - 1] == '.')) --start;
  double mhz = 0;
  const auto parsed = std::from_chars(cpuText.data() + start, cpuText.data() + unit, mhz);
  // start == unit means no digit or dot stood before the unit. The pointer check rejects a partly
  // read number: in "1.2.3 MHz" parsing stops at the second dot, short of the unit.
  if (start == unit || parsed.ec != std::errc() || parsed.ptr != cpuText.data() + unit) return "";
  return fixed(mhz, 0);
}

// The loaded note wins over the other one, so a loaded row gets the same note whatever inTable
// says.
std::string tableNote(const Row& row) {
  if (row.loaded) return " (loaded, not in the contest's table)";
  return row.inTable ? "" : " (not in this version)";
}

std::string roundsText(const Machine& machine) { return machine.rounds ? std::to_string(*machine.rounds) : "-"; }

// True as soon as one machine has intervals; renderMarkdown uses it to leave out the legend when
// no bracketed interval needs explaining.
bool anyIntervals(const Report& report) {
  return std::any_of(report.collection->machines.begin(), report.collection->machines.end(),
                     [](const Machine& machine) { return machine.sweeps && machine.sweeps->hasIntervals(); });
}

// The sweep threshold and the confidence come from the constants and functions that define them,
// so the legend follows when they change. The percentile and the choice of the fastest copy are
// fixed wording and have to be edited by hand if the rule changes.
std::string intervalLegend() {
  return "Where a machine's run record has " + std::to_string(statistics::kMinimumSweeps) +
         " sweeps or more, its relative speeds are the baseline's figure (the 10th percentile of each "
         "sub-benchmark's reruns, weighted as the score) over the algorithm's (each its fastest copy), with a " +
         figures::confidenceText() +
         " interval in brackets, and #2\u20134 is the interval of the algorithm's rank on that machine (#3 where it "
         "is one rank). A geometric mean gets an interval where every machine of it has one, and the rank column "
         "gives the interval of the rank by it. An interval describes the run it comes from: a whole run that ran "
         "slower moves every figure alike, which it cannot see; the ratios and ranks carry over.";
}

// The table lists the machines that lack a baseline, by index, so a machine counts as having one
// when its index is not found. Only the first table is asked, whichever score is being printed.
bool hasBaseline(const Report& report, std::size_t machine) {
  const auto& without = report.tables.front().withoutBaseline;
  return std::find(without.begin(), without.end(), machine) == without.end();
}

namespace {

// Puts a backslash before characters that would end a cell or start markup, so "a|b" becomes
// "a\|b" and stays in one column. Text from the report goes through here; notes and numbers built
// in this code do not.
std::string markdownText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // Underscores inside names are no emphasis in tables; these would be.
    if (c == '|' || c == '\\' || c == '*' || c == '`' || c == '<') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Builds a cell from left to right: relative speed, total with copy letter and spread in
// parentheses, then the flags and the rank. The flags are tested independently, so one cell can
// carry several. The wording below the tables in renderMarkdown explains these marks and has to
// change with them.
std::string cellText(const Cell& cell) {
  if (!cell.present) return "-";
  std::string text;
  // The interval is printed only beside a relative speed: a speed of 2 with bounds 1.9 and 2.1
  // reads "2.00 [1.90, 2.10]". Without a speed the cell says "n/a" but can still show its total.
  if (cell.relative) {
    text = fixed(*cell.relative, 2);
    if (cell.relativeInterval) text += " " + intervalText(*cell.relativeInterval, 2);
  } else {
    text = "n/a";
  }
  if (cell.value) {
    text += " (" + std::to_string(*cell.value);
    const std::string letter = copyLetter(cell.bestCopy);
    if (!letter.empty()) text += " " + letter;
    // With two or more copies but no spread, "n/a" marks the spread as unknown. With a single copy
    // there is nothing to compare, so nothing is printed.
    if (cell.alignmentSpread) text += "; " + percent(*cell.alignmentSpread) + " %";
    else if (cell.copies >= 2) text += "; n/a";
    text += ")";
  }
  if (cell.failedValidation) text += " FAILED";
  if (cell.faulted) text += " 9999";
  if (cell.unstable) text += " ~";
  if (cell.machineRank) text += " #" + statistics::rankIntervalText(*cell.machineRank);
  return text;
}

// Appends one table to out. Heading, separator and body rows must have the same number of columns:
// three fixed ones, one for each machine and the status, so two machines make six.
void markdownTable(std::string& out, const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  out += "| Rank | Algorithm | Geo. mean |";
  for (std::size_t m = 0; m < machines.size(); ++m) out += " " + machineLabel(m) + " |";
  out += " Status |\n|---:|---|---:|";
  for (std::size_t m = 0; m < machines.size(); ++m) out += "---|";
  out += "---|\n";
  // Made once before the loop, because the labels are the same for each row.
  const std::vector<std::string> labels = machineLabels(report);
  for (const Row& row : table.rows) {
    // The note is added after escaping, as it is fixed text without special characters.
    out += "| " + rankText(row) + " | " + markdownText(row.algorithm) + tableNote(row) +
           " | " + (row.geometricMean ? fixed(*row.geometricMean, 2) : "n/a") +
           (row.geometricMeanInterval ? " " + intervalText(*row.geometricMeanInterval, 2) : "") + " |";
    for (const Cell& cell : row.cells) out += " " + cellText(cell) + " |";
    out += " " + markdownText(row.status(labels)) + " |\n";
  }
}

}  // namespace

// Writes the summary, the machine list, the rankings, the explanation of the marks and, where
// there is data for them, the interval legend and the block spreads. The machine list comes first
// because it introduces the M labels that the later sections use in place of names.
std::string renderMarkdown(const Report& report) {
  const auto& machines = report.collection->machines;
  std::string out = "# CompareStr results\n\n";
  out += counted(machines.size(), "machine") + ", " + counted(report.tables.front().rows.size(), "algorithm") +
         ". Relative speed = " + markdownText(report.baseline) +
         " total / total on the same machine (2.00 is twice as fast); geometric mean over the machines with a " +
         markdownText(report.baseline) + " line.\n\n";
  out += "| | Machine | Version | Blocks | Rounds | Dates | File |\n|---|---|---|---:|---:|---|---|\n";
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const Machine& machine = machines[m];
    // Shows the first and last element, so the range is right only if runDates is in order. Three
    // dates print as the first "to" the third; a single date stands alone, and no dates leave the
    // cell empty.
    std::string dates = machine.runDates.empty() ? "" : machine.runDates.front();
    if (machine.runDates.size() > 1) dates += " to " + machine.runDates.back();
    out += "| " + machineLabel(m) + " | " + markdownText(machine.name) + (hasBaseline(report, m) ? "" : " (no baseline)") +
           " | " + markdownText(machine.version) + " | " + std::to_string(machine.blockCount) + " | " +
           roundsText(machine) + " | " + markdownText(dates) + " | " + markdownText(machine.file) + " |\n";
  }
  for (const Table& table : report.tables) {
    out += "\n## Ranking by " + scoreName(table.score) + "\n\n";
    markdownTable(out, report, table);
  }
  out += "\nEach machine's cell: relative speed (best copy's score and its letter; alignment spread, the difference "
         "between the slowest and the fastest copy as a percentage of their mean). "
         "FAILED: a failed validation line; 9999: a candidate that raised; ~: unstable in the run record; "
         "-: no line on that machine; n/a: no relative speed (the machine has no baseline line). "
         "Status \"not validated\": no validation file passed the algorithm's copies there.\n";
  if (anyIntervals(report)) out += "\n" + intervalLegend() + "\n";
  // Remembers whether the section heading has been written. It goes out with the first machine
  // that has a spread, so a report without any gets no empty section.
  bool anySpread = false;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const BlockSpreadSummary summary = blockSpreadSummary(machines[m]);
    // A summary of no entries has no median or largest entry to report, so the machine is left out
    // of the list.
    if (summary.entries == 0) continue;
    if (!anySpread)
      out += "\n## Spread between run blocks\n\nPer entry, the difference between its slowest and its fastest block "
             "as a percentage of their mean.\n\n";
    anySpread = true;
    out += "- " + machineLabel(m) + ": " + counted(machines[m].blockCount, "block") + ", median " +
           percent(summary.median) + " %, largest " + percent(summary.largest) + " % (" +
           markdownText(summary.largestEntry) + ")\n";
  }
  return out;
}

namespace {

// Follows the usual CSV quoting: a field with a comma, quote or line break is wrapped in quotes
// and its inner quotes are doubled, so say "hi" becomes "say ""hi""". Other text passes unchanged.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The status words shared by the CSV and the JSON. A failed validation hides "not validated",
// while a fault is added to either. "passed" is filled in only when none of these applied, and
// "unstable" comes last, so it can follow "passed" too. A cell with all the flags reads "failed
// validation; 9999; unstable".
std::string cellStatus(const Cell& cell) {
  if (!cell.present) return "missing";
  std::string status;
  if (cell.failedValidation) status = "failed validation";
  else if (!cell.validated) status = "not validated";
  // The std::string is needed for the +, since two plain literals cannot be added.
  if (cell.faulted) status += (status.empty() ? "" : "; ") + std::string("9999");
  if (status.empty()) status = "passed";
  if (cell.unstable) status += "; unstable";
  return status;
}

}  // namespace

// Writes one line for each combination of table, row and machine, also where the cell is missing:
// two tables of ten rows on three machines give 60 lines after the heading. Values that belong to
// the row, such as rank and geometric mean, are repeated on each of its lines, so a reader must
// not add them up.
std::string renderCsv(const Report& report) {
  const auto& machines = report.collection->machines;
  // These 21 names must match the order of the fields written in the loop; a new column has to be
  // added in both places.
  std::string out =
      "rank,algorithm,machine,best copy,total,relative speed,alignment spread (%),geometric mean,status,"
      "blocks,block spread (%),score,relative speed low,relative speed high,machine rank,figure,"
      "geometric mean low,geometric mean high,loaded,rank low,rank high\r\n";
  for (const Table& table : report.tables) {
    for (const Row& row : table.rows) {
      for (std::size_t m = 0; m < machines.size(); ++m) {
        const Cell& cell = row.cells[m];
        // An absent value leaves its field empty but keeps its comma. The low and high pairs are
        // written by one expression, so when absent they yield a lone ",", which stands for two
        // empty fields; an empty string there would shift the later columns to the left.
        out += (row.ranked() ? std::to_string(row.rank) : std::string()) + "," + csvField(row.algorithm) + "," + csvField(machines[m].name) + "," +
               csvField(cell.bestCopy) + "," + (cell.value ? std::to_string(*cell.value) : "") + "," +
               (cell.relative ? fixed(*cell.relative, 4) : "") + "," +
               (cell.alignmentSpread ? fixed(*cell.alignmentSpread, 2) : "") + "," +
               (row.geometricMean ? fixed(*row.geometricMean, 4) : "") + "," + csvField(cellStatus(cell)) + "," +
               std::to_string(machines[m].blockCount) + "," + (cell.blockSpread ? fixed(*cell.blockSpread, 2) : "") +
               "," + scoreName(table.score) + "," +
               (cell.relativeInterval ? fixed(cell.relativeInterval->low, 4) + "," + fixed(cell.relativeInterval->high, 4)
                                      : std::string(",")) +
               "," + (cell.machineRank ? statistics::rankIntervalText(*cell.machineRank) : "") + "," +
               (cell.figure ? fixed(*cell.figure, 2) : "") + "," +
               (row.geometricMeanInterval
                    ? fixed(row.geometricMeanInterval->low, 4) + "," + fixed(row.geometricMeanInterval->high, 4)
                    : std::string(",")) +
               "," + (row.loaded ? "yes" : "") + "," +
               (row.ranked() ? std::to_string(row.rankLow) + "," + std::to_string(row.rankHigh) : std::string(",")) +
               "\r\n";
      }
    }
  }
  return out;
}

namespace {

using nlohmann::ordered_json;

// Gives null for an absent value, otherwise a JSON number rather than text. 1.23456 with 4
// decimals is scaled to 12345.6, rounded to 12346 and divided back to 1.2346.
ordered_json optionalNumber(const std::optional<double>& value, int decimals) {
  if (!value) return nullptr;
  const double scale = std::pow(10.0, decimals);
  return std::round(*value * scale) / scale;
}

// A two-element array, low first, or a single null for the whole interval. The bounds go through
// optionalNumber, so they are rounded like the figures beside them.
ordered_json intervalJson(const std::optional<statistics::Interval>& interval, int decimals) {
  if (!interval) return nullptr;
  return ordered_json::array({optionalNumber(interval->low, decimals), optionalNumber(interval->high, decimals)});
}

// Keeps the rows in table order, each with a "machines" array in collection order. Missing cells
// stay in that array with the status "missing", so its length is the same for each row. Ratio
// intervals to the next one get six decimals where relative speeds get four: at four, a bound of
// 0.99996 would read as 1.
ordered_json tableJson(const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  ordered_json rows = ordered_json::array();
  const std::vector<std::string> names = machineNames(report);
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
    // The ranks are null for an unranked row, so a reader cannot mistake a default value for a
    // real rank. The cell array is moved in, as it is rebuilt for the next row.
    rows.push_back({{"name", row.algorithm},
                    {"rank", row.ranked() ? ordered_json(row.rank) : ordered_json(nullptr)},
                    {"rank_low", row.ranked() ? ordered_json(row.rankLow) : ordered_json(nullptr)},
                    {"rank_high", row.ranked() ? ordered_json(row.rankHigh) : ordered_json(nullptr)},
                    {"geometric_mean", optionalNumber(row.geometricMean, 4)},
                    {"geometric_mean_interval", intervalJson(row.geometricMeanInterval, 4)},
                    {"status", row.status(names)},
                    {"in_table", row.inTable},
                    {"loaded", row.loaded},
                    {"machines", std::move(perMachine)}});
  }
  return rows;
}

// The outer list is indexed by machine and may be shorter than the machine list. A machine beyond
// its end or with an empty list yields null, not an empty array.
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

// Builds the whole document in memory and prints it at the end. ordered_json keeps keys in the
// order they are added, so the order of the statements here is the order in the output.
std::string renderJson(const Report& report) {
  const Collection& collection = *report.collection;
  // Text that may be absent, such as the file names of the validation and the record, becomes null
  // when empty. The bootstrap settings are given only for a machine that has intervals, since they
  // describe how those were made.
  ordered_json machines = ordered_json::array();
  for (std::size_t m = 0; m < collection.machines.size(); ++m) {
    const Machine& machine = collection.machines[m];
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
  // "algorithms" already holds the first table, so this starts at 1, and the key is left out when
  // there are no further tables. Tables are keyed by score name, so those names have to differ.
  if (report.tables.size() > 1) {
    ordered_json bySub = ordered_json::object();
    for (std::size_t t = 1; t < report.tables.size(); ++t)
      bySub[scoreName(report.tables[t].score)] = tableJson(report, report.tables[t]);
    document["by_sub"] = std::move(bySub);
  }
  ordered_json warnings = ordered_json::array();
  for (const Warning& warning : collection.warnings)
    warnings.push_back({{"file", warning.file}, {"line", warning.line}, {"message", warning.message}});
  // Added after by_sub so that the warnings close the document; an empty list is still written as
  // [].
  document["warnings"] = std::move(warnings);
  // Indents by two spaces and leaves non-ASCII characters as they are. The replace handler puts a
  // replacement character where a string is not valid UTF-8; the default handler would throw and
  // lose the whole output.
  return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace results
