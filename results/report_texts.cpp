// The texts every renderer writes alike: numbers, labels, ranks,
// intervals, notes and statuses.
#include "results/report_texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "candidates/entry_name.h"
#include "figures/entry_figures.h"

namespace results {

std::string fixed(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
  return std::string(buffer, result.ptr);
}

std::string percent(double percentage) { return fixed(percentage, 1); }

// The copy's index picks its letter from kCopyLetters. Callers test for the empty string to leave
// the letter out.
std::string copyLetter(const std::string& entryName) {
  const std::optional<std::size_t> copy = candidates::copyOf(entryName);
  return copy ? std::string(1, candidates::kCopyLetters[*copy]) : std::string();
}

// Indexes count from 0 and labels from 1, so index 0 is "M1".
std::string machineLabel(std::size_t index) { return "M" + std::to_string(index + 1); }

std::vector<std::string> machineNames(const Report& report) {
  std::vector<std::string> names;
  for (const Machine& machine : report.collection->machines) names.push_back(machine.name);
  return names;
}

// Keeps the order of the machines, so one index serves both lists; rowStatus() depends on that.
std::vector<std::string> machineLabels(const Report& report) {
  std::vector<std::string> labels;
  for (std::size_t m = 0; m < report.collection->machines.size(); ++m) labels.push_back(machineLabel(m));
  return labels;
}

// Only adds an "s", so the noun must form its plural that way. Zero takes the plural: "0
// machines".
std::string counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string rankText(const Row& row) {
  return row.ranked() ? statistics::rankIntervalText({row.rank, row.rankLow, row.rankHigh}) : "-";
}

std::string intervalText(const statistics::Interval& interval, int decimals) {
  return "[" + fixed(interval.low, decimals) + ", " + fixed(interval.high, decimals) + "]";
}

std::string roundedMhz(const std::string& cpuText) {
  const std::size_t unit = cpuText.find(" MHz");
  if (unit == std::string::npos) return "";
  // Walks back from the first " MHz" over digits and points. In "x, 2596.1 MHz" it stops at the
  // "2", so "2596.1" is parsed and returned as "2596".
  std::size_t start = unit;
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(cpuText[start - 1])) || cpuText[start - 1] == '.')) --start;
  double mhz = 0;
  const auto parsed = std::from_chars(cpuText.data() + start, cpuText.data() + unit, mhz);
  // No digits before the unit, or a number that does not fill the whole stretch, gives an empty
  // string. "1.2.3 MHz" is refused because parsing ends after "1.2".
  if (start == unit || parsed.ec != std::errc() || parsed.ptr != cpuText.data() + unit) return "";
  return fixed(mhz, 0);
}

std::string tableNote(const Row& row) {
  // Tested first, so a loaded algorithm gets this note whatever inTable says.
  if (row.loaded) return " (loaded, not in the contest's table)";
  return row.inTable ? "" : " (not in this version)";
}

std::string roundsText(const Machine& machine) { return machine.rounds ? std::to_string(*machine.rounds) : "-"; }

bool anyIntervals(const Report& report) {
  // A machine may have no sweeps, so the pointer is tested before it is asked for intervals.
  return std::any_of(report.collection->machines.begin(), report.collection->machines.end(),
                     [](const Machine& machine) { return machine.sweeps && machine.sweeps->hasIntervals(); });
}

std::string intervalLegend() {
  // The sweep minimum and the confidence come from the code that defines them, so the legend
  // follows when they change.
  return "Where a machine's run record has " + std::to_string(statistics::kMinimumSweeps) +
         " sweeps or more, its relative speeds are the baseline's figure (the Harrell-Davis 25th percentile of "
         "each sub-benchmark's reruns, weighted as the score) over the algorithm's (each its fastest copy), with a " +
         figures::confidenceText() +
         " interval in brackets, and #2\u20134 is the interval of the algorithm's rank on that machine (#3 where it "
         "is one rank). A geometric mean gets an interval where every machine of it has one, and the rank column "
         "gives the interval of the rank by it. An interval describes the run it comes from: a whole run that ran "
         "slower moves every figure alike, which it cannot see; the ratios and ranks carry over.";
}

bool hasBaseline(const Report& report, std::size_t machine) {
  // withoutBaseline lists machine indexes, and not being in it means true. Only the first table is
  // asked, so there must be one.
  const auto& without = report.tables.front().withoutBaseline;
  return std::find(without.begin(), without.end(), machine) == without.end();
}

std::string rowStatus(const Row& row, const std::vector<std::string>& machineNames) {
  // Turns indexes into names: {0, 2} with the short keys becomes "M1, M3". at() throws if the list
  // has fewer names than there are machines.
  auto join = [&machineNames](const std::vector<std::size_t>& machines) {
    std::string text;
    for (const std::size_t m : machines) text += (text.empty() ? "" : ", ") + machineNames.at(m);
    return text;
  };
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  if (!row.failedOn.empty()) add("failed validation on " + join(row.failedOn));
  if (!row.faultedOn.empty()) add("9999 on " + join(row.faultedOn));
  // The places are left out when every machine that has the algorithm lacks validation and none
  // failed it: 3 of 3 gives "not validated", 2 of 3 gives "not validated on M1, M3".
  if (!row.notValidatedOn.empty())
    add(row.notValidatedOn.size() == row.presentOn && row.failedOn.empty() ? "not validated"
                                                               : "not validated on " + join(row.notValidatedOn));
  return text.empty() ? "passed" : text;
}

std::string cellStatus(const Cell& cell) {
  if (!cell.present) return "missing";
  std::string status;
  // A failed validation hides "not validated", so a cell shows at most one of the two.
  if (cell.failedValidation) status = "failed validation";
  else if (!cell.validated) status = "not validated";
  if (cell.faulted) status += (status.empty() ? "" : "; ") + std::string("9999");
  // Filled in before the unstable mark is added, so an otherwise clean cell reads "passed;
  // unstable". A validated cell that faulted reads "9999" without "passed".
  if (status.empty()) status = "passed";
  if (cell.unstable) status += "; unstable";
  return status;
}

}  // namespace results
