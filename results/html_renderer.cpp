// The one page to publish: machines, rankings, charts and warnings, with
// everything it needs inside it, so that it works offline.
#include "results/report.h"
#include "results/report_texts.h"

namespace results {

namespace {

// Escapes text for both element content and quoted attribute values, which is why the two kinds of
// quote are replaced as well. It works in one pass over the input, so the ampersands it writes are
// not escaped again; bytes above ASCII pass through unchanged and rely on the page's UTF-8
// declaration. Text that is escaped already must not be passed in, or its entities would show as
// text.
std::string html(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Encodes three bytes as four digits of six bits each, and pads the last group with '=' so that
// the length is a multiple of four. Empty input gives an empty string.
std::string base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round to a huge value for input shorter
  // than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte from 0x80 up would become a negative number,
    // and its sign bits would spoil the other digits and push the first index past the table.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes are left over. The single byte "M" (0x4D) gives v = 0x4D0000, so the digits
  // 19 and 16, "TQ", and then "=="; with two bytes the third digit carries the rest of the second
  // byte and one '=' follows.
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Goes into the page's style element as it stands, without escaping. The selectors depend on the
// class names that the functions below write, so the two have to be renamed together.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 2em; color: #222; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
tr.marked td { background: #fdecea; }
td.cell span { white-space: nowrap; }
td.status { min-width: 14em; }
td.cell small { color: #666; }
.mark { color: #b00; font-weight: bold; }
ul.legend { font-size: 90%; color: #444; padding-left: 1.2em; }
table.machines td small { color: #666; }
details { margin: 1em 0; }
img.chart { max-width: 100%; border: 1px solid #ddd; }
code { font-size: 90%; }
)";

// Appends one ranking to the page: a heading, a column per machine and a row per algorithm, in the
// order the table holds them. It is used for the first table and for the further ones alike; the
// data-score and data-algorithm attributes identify the table and the row without parsing the
// visible text.
void table(std::string& out, const Report& report, const Table& table) {
  const auto& machines = report.collection->machines;
  out += "<h2>Ranking by " + html(scoreName(table.score)) + "</h2>\n";
  out += "<table class=\"ranking\" data-score=\"" + html(scoreName(table.score)) + "\">\n<thead><tr><th>Rank</th><th>Algorithm</th><th>Geo. mean</th>";
  // The column shows the short label, with the machine's full name as its tooltip. The body writes
  // a cell for each entry of row.cells, so both must have the same count and order for the columns
  // to line up.
  for (std::size_t m = 0; m < machines.size(); ++m)
    out += "<th title=\"" + html(machines[m].name) + "\">" + machineLabel(m) + "</th>";
  out += "<th>Status</th></tr></thead>\n<tbody>\n";
  const std::vector<std::string> labels = machineLabels(report);
  for (const Row& row : table.rows) {
    // tableNote may be empty, and substr(1) on an empty string would throw, so the test for
    // emptiness has to come first. The substr drops the note's first character, as the markup
    // supplies its own space.
    out += std::string("<tr class=\"algorithm") + (row.marked() ? " marked" : "") + "\" data-algorithm=\"" +
           html(row.algorithm) + "\"><td class=\"number\">" + rankText(row) + "</td><td><code>" +
           html(row.algorithm) + "</code>" + (tableNote(row).empty() ? "" : " <small>" + html(tableNote(row).substr(1)) + "</small>") +
           "</td><td class=\"number\">" + (row.geometricMean ? fixed(*row.geometricMean, 2) : "n/a") +
           (row.geometricMeanInterval ? "<br><small>" + intervalText(*row.geometricMeanInterval, 2) + "</small>" : "") +
           "</td>";
    for (const Cell& cell : row.cells) {
      out += "<td class=\"cell\">";
      // An absent algorithm gets a dash, which differs from "n/a": that one means a line is there
      // but no relative speed could be given.
      if (!cell.present) {
        out += "&ndash;";
      } else {
        out += cell.relative ? "<b>" + fixed(*cell.relative, 2) + "</b>" : std::string("n/a");
        if (cell.relativeInterval) out += " <small>" + intervalText(*cell.relativeInterval, 2) + "</small>";
        if (cell.machineRank)
          out += " <small class=\"machine-rank\">#" + statistics::rankIntervalText(*cell.machineRank) + "</small>";
        // A cell can be present without a value, when none of its lines scored. It then goes
        // without the small print, while the marks further down still appear because they stand
        // outside this block.
        if (cell.value) {
          out += "<br><small>" + std::to_string(*cell.value);
          const std::string letter = copyLetter(cell.bestCopy);
          if (!letter.empty()) out += " " + html(letter);
          // Each figure keeps its words together; a narrow column breaks between them.
          std::string spreads;
          // With two or more scored copies a missing spread is shown as "n/a"; with fewer there is
          // nothing to compare, so nothing is written.
          if (cell.alignmentSpread) spreads = "<span>align " + percent(*cell.alignmentSpread) + " %</span>";
          else if (cell.copies >= 2) spreads = "<span>align n/a</span>";
          // The comma is written just when an alignment part comes before it. The std::string is
          // needed because the operands on both sides are plain character pointers, which cannot
          // be added.
          if (cell.blockSpread)
            spreads += (spreads.empty() ? "" : ", ") + std::string("<span>blocks ") + percent(*cell.blockSpread) + " %</span>";
          if (!spreads.empty()) out += "<br>" + spreads;
          out += "</small>";
        }
        // The three marks are independent of each other, so one cell can carry them all.
        if (cell.failedValidation) out += " <span class=\"mark\">FAILED</span>";
        if (cell.faulted) out += " <span class=\"mark\">9999</span>";
        if (cell.unstable) out += " <span class=\"mark\" title=\"unstable in the run record\">~</span>";
      }
      out += "</td>";
    }
    out += "<td class=\"status\">" + html(rowStatus(row, labels)) + "</td></tr>\n";
  }
  out += "</tbody></table>\n";
}

// Explains the signs that table() writes into its cells, so a new or changed mark there needs its
// entry here. The sentence on intervals is added when the report has some.
void legend(std::string& out, const Report& report) {
  out += "<ul class=\"legend\">\n"
         "<li>In each cell: the relative speed in bold; below it the best copy's total and letter, "
         "<i>align</i> the alignment spread (the difference between the slowest and the fastest copy as a "
         "percentage of their mean) and <i>blocks</i> the spread of the best copy between the run blocks "
         "(the same measure over its slowest and fastest block).</li>\n"
         "<li><span class=\"mark\">FAILED</span> a failed validation line on that machine; "
         "<span class=\"mark\">9999</span> a candidate that raised while it was timed; "
         "<span class=\"mark\">~</span> unstable in the run record; &ndash; no line on that machine; "
         "n/a no relative speed (the machine has no <code>" + html(report.baseline) + "</code> line).</li>\n"
         "<li>Marked algorithms rank after all others. Status <i>not validated</i>: no validation file passed "
         "the algorithm's copies on that machine.</li>\n" +
         (anyIntervals(report) ? "<li>" + html(intervalLegend()) + "</li>\n" : std::string()) + "</ul>\n";
}

// Lists the machines under the same labels as the ranking's columns, taken from the same index, so
// that a reader can get from a column to its processor and folder.
void machineList(std::string& out, const Report& report) {
  const auto& machines = report.collection->machines;
  out += "<h2>Machines</h2>\n<table class=\"machines\">\n<thead><tr><th></th><th>Tag</th><th>Processor</th><th>OS</th>"
         "<th>MHz</th><th>Blocks</th><th>Rounds</th><th>Block spread<br><small>median / largest</small></th>"
         "<th>Folder</th></tr></thead>\n<tbody>\n";
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const Machine& machine = machines[m];
    const BlockSpreadSummary spread = blockSpreadSummary(machine);
    out += "<tr class=\"machine\"><td title=\"" + html(machine.name) + "\">" + machineLabel(m) + "</td><td><code>" +
           html(machine.cpuString) + "</code>" + (hasBaseline(report, m) ? "" : " <span class=\"mark\">no baseline</span>") +
           "</td><td>" + html(machine.processor) + "</td><td><small>" + html(machine.os) + "</small></td><td class=\"number\">" +
           html(roundedMhz(machine.cpu)) + "</td><td class=\"number\">" + std::to_string(machine.blockCount) +
           "</td><td class=\"number\">" + roundsText(machine) + "</td><td class=\"number\">";
    // Without an entry scored in two blocks, the summary's median and largest are just their
    // initial 0; the dash keeps that from reading as a measured spread of 0 %.
    if (spread.entries > 0)
      out += percent(spread.median) + " % / " + percent(spread.largest) + " %<br><small>" + html(spread.largestEntry) + "</small>";
    else
      out += "&ndash;";
    out += "</td><td><code>" + html(machine.folder) + "</code></td></tr>\n";
  }
  out += "</tbody></table>\n";
}

// Everything the files say about each machine, for whoever checks a figure.
void machineDetails(std::string& out, const Report& report) {
  // Placed in a details element, so it stays folded until the reader opens it.
  const auto& machines = report.collection->machines;
  out += "<details class=\"machine-details\">\n<summary>Header texts, run dates and files</summary>\n"
         "<table>\n<thead><tr><th></th><th>Machine</th><th>Header texts</th>"
         "<th>Run dates</th><th>Files</th></tr></thead>\n<tbody>\n";
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const Machine& machine = machines[m];
    out += "<tr><td>" + machineLabel(m) + "</td><td>" + html(machine.name) + "<br><small>CpuString <code>" +
           html(machine.cpuString) + "</code>, version " + html(machine.version) + "</small></td><td>Run by <code>" + html(machine.executable) +
           "</code> with compiler settings &quot;" + html(machine.settings) + "&quot;<br>OS: " + html(machine.os) +
           "<br>CPU: " + html(machine.cpu) + "<br>Details: " + html(machine.details);
    // A string is taken out by get, because dump would print it with its JSON quotes; numbers,
    // lists and objects are shown as their JSON text. A machine without a run record has an empty
    // object here and adds no lines.
    for (const auto& fact : machine.recordFacts.items())
      out += "<br><small>" + html(fact.key()) + ": " +
             html(fact.value().is_string() ? fact.value().get<std::string>() : fact.value().dump()) + "</small>";
    out += "</td><td>";
    for (std::size_t r = 0; r < machine.runDates.size(); ++r) out += (r ? "<br>" : "") + html(machine.runDates[r]);
    out += "</td><td><code>" + html(machine.file) + "</code>";
    if (!machine.validationFile.empty()) out += "<br><code>" + html(machine.validationFile) + "</code>";
    if (!machine.recordFile.empty()) out += "<br><code>" + html(machine.recordFile) + "</code>";
    out += "</td></tr>\n";
  }
  out += "</tbody></table>\n</details>\n";
}

}  // namespace

// Puts the page together in reading order: the first table with its legend, the machines, the
// charts, the other tables, the details and the warnings. The report must point to a collection
// and hold at least one table, since front() is undefined on an empty vector. The charts come in
// ready as SVG text.
std::string renderHtml(const Report& report, const std::vector<std::string>& chartSvgs) {
  const Collection& collection = *report.collection;
  const auto& machines = collection.machines;
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                    "<title>CompareStr results</title>\n<style>" +
                    std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>CompareStr results</h1>\n";
  out += "<p>" + counted(machines.size(), "machine") + ", " + counted(report.tables.front().rows.size(), "algorithm") +
         ". Relative speed = <code>" + html(report.baseline) +
         "</code> total / total on the same machine (2.00 is twice as fast); the ranking is by the geometric mean "
         "over the machines that have a baseline line.</p>\n";

  table(out, report, report.tables.front());
  legend(out, report);
  machineList(out, report);
  // A chart embedded as an image is a document of its own, so ids and styles in one SVG cannot
  // clash with those of another or of the page. Base64 has no quotes or angle brackets, so the
  // attribute needs no escaping. The two handlers leave the outcome in data-loaded, where it can
  // be read from the page.
  for (std::size_t i = 0; i < chartSvgs.size(); ++i)
    out += "<p><img class=\"chart\" alt=\"Relative speed and alignment spread per algorithm and machine\" "
           "onload=\"this.dataset.loaded='yes'\" onerror=\"this.dataset.loaded='error'\" "
           "src=\"data:image/svg+xml;base64," +
           base64(chartSvgs[i]) + "\"></p>\n";
  // Starts at 1 because the first table is already at the top; a report with a single table adds
  // nothing here.
  for (std::size_t t = 1; t < report.tables.size(); ++t) table(out, report, report.tables[t]);
  machineDetails(out, report);

  if (!collection.warnings.empty()) {
    out += "<h2>Warnings</h2>\n<ul class=\"warnings\">\n";
    for (const Warning& warning : collection.warnings) out += "<li>" + html(formatWarning(warning)) + "</li>\n";
    out += "</ul>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace results
