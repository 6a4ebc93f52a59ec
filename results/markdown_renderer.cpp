// The report as Markdown: the machines, each table and its legend, and the
// spread between run blocks.
#include "results/report.h"
#include "results/report_texts.h"

namespace results {

namespace {

// Escapes one character at a time, so "a|b" becomes "a\|b". An unescaped pipe would end the cell
// and shift every column after it.
std::string markdownText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // Underscores inside names are no emphasis in tables; these would be.
    if (c == '|' || c == '\\' || c == '*' || c == '`' || c == '<') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Builds the cell from left to right. A relative speed of 1.85 with interval 1.80 to 1.90, best
// copy b and a spread of 3.21 starts "1.85 [1.80, 1.90] (", then gives the score, and goes on " b;
// 3.2 %)".
std::string cellText(const Cell& cell) {
  if (!cell.present) return "-";
  std::string text;
  if (cell.relative) {
    text = fixed(*cell.relative, 2);
    if (cell.relativeInterval) text += " " + intervalText(*cell.relativeInterval, 2);
  } else {
    // Without a relative speed the score in brackets is still shown, so a machine with no baseline
    // keeps its figures.
    text = "n/a";
  }
  if (cell.value) {
    text += " (" + std::to_string(*cell.value);
    const std::string letter = copyLetter(cell.bestCopy);
    if (!letter.empty()) text += " " + letter;
    // "n/a" appears only where two or more copies could have differed; with a single copy there is
    // no spread to speak of, and nothing is added.
    if (cell.alignmentSpread) text += "; " + percent(*cell.alignmentSpread) + " %";
    else if (cell.copies >= 2) text += "; n/a";
    text += ")";
  }
  // The marks are independent and may follow one another, as in " FAILED 9999 ~". The legend in
  // renderMarkdown() explains them and has to change with them.
  if (cell.failedValidation) text += " FAILED";
  if (cell.faulted) text += " 9999";
  if (cell.unstable) text += " ~";
  if (cell.machineRank) text += " #" + statistics::rankIntervalText(*cell.machineRank);
  return text;
}

// Header, alignment line and rows must have the same number of columns: three, one for each
// machine, and the status. Two machines make six. Each row's cells therefore have to match the
// machines in number and order.
void markdownTable(std::string& out, const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  out += "| Rank | Algorithm | Geo. mean |";
  for (std::size_t m = 0; m < machines.size(); ++m) out += " " + machineLabel(m) + " |";
  out += " Status |\n|---:|---|---:|";
  for (std::size_t m = 0; m < machines.size(); ++m) out += "---|";
  out += "---|\n";
  // The status column names machines by these short keys, the same as in the column headings.
  const std::vector<std::string> labels = machineLabels(report);
  for (const Row& row : table.rows) {
    out += "| " + rankText(row) + " | " + markdownText(row.algorithm) + tableNote(row) +
           " | " + (row.geometricMean ? fixed(*row.geometricMean, 2) : "n/a") +
           (row.geometricMeanInterval ? " " + intervalText(*row.geometricMeanInterval, 2) : "") + " |";
    for (const Cell& cell : row.cells) out += " " + cellText(cell) + " |";
    out += " " + markdownText(rowStatus(row, labels)) + " |\n";
  }
}

}  // namespace

// Needs a collection and at least one table, since the introduction counts the algorithms from the
// first one.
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
    // No dates leave the cell empty, one stands alone, and more are shown as the first "to" the
    // last, which relies on the order of runDates.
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
  // The explanation of brackets and rank intervals is added only if some machine has intervals to
  // explain.
  if (anyIntervals(report)) out += "\n" + intervalLegend() + "\n";
  // The heading waits for the first machine that has a spread to show, so a report without any
  // gets no empty section.
  bool anySpread = false;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const BlockSpreadSummary summary = blockSpreadSummary(machines[m]);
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

}  // namespace results
