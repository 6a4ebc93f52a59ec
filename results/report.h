// What the renderers show: the machines collected, the ranking by the total
// (and with --by-sub by each sub-benchmark), and the warnings.
#pragma once

#include <string>
#include <vector>

#include "results/collection.h"
#include "results/comparison.h"

namespace results {

struct Report {
  const Collection* collection = nullptr;
  std::vector<Table> tables;  // the total first, then sub-benchmarks 1 to 3 when asked for
  std::string baseline;       // the baseline's name, against which speeds are relative
};

// Fixed notation, independent of the locale: fixed(2.345, 2) = "2.35".
std::string fixed(double value, int decimals);
// A percentage with one decimal, "3.2".
std::string percent(double percentage);
// The copy letter of a shown name ("b"), or empty when it has none.
std::string copyLetter(const std::string& entryName);
// Machine labels in tables: M1, M2, ...
std::string machineLabel(std::size_t index);
// The machines' names, and their keys M1, M2, ..., in machine order.
std::vector<std::string> machineNames(const Report& report);
std::vector<std::string> machineLabels(const Report& report);
// "1 machine", "2 machines".
std::string counted(std::size_t count, const std::string& noun);
// The rank as tables show it, "3=" where it is shared; "-" for a row with
// nothing to rank it by.
std::string rankText(const Row& row);
// An interval as the text formats show it: "[1.80, 1.90]".
std::string intervalText(const statistics::Interval& interval, int decimals);
// The measured frequency in the CPU text ("..., 2596.1 MHz, ..."), rounded: "2596".
std::string roundedMhz(const std::string& cpuText);
// The rounds of the newest run, from its run record; "-" without one.
std::string roundsText(const Machine& machine);
// What follows an algorithm's name where it is not one of the contest's:
// " (loaded, not in the contest's table)" or " (not in this version)".
std::string tableNote(const Row& row);
// Whether any machine's run record has enough sweeps for intervals.
bool anyIntervals(const Report& report);
// What the intervals and the shared ranks mean, for the legends.
std::string intervalLegend();
// Whether the first table found no scored baseline line on the machine.
bool hasBaseline(const Report& report, std::size_t machine);

std::string renderMarkdown(const Report& report);
std::string renderCsv(const Report& report);
std::string renderJson(const Report& report);
// One self-contained page; the charts are SVG documents put in as they are.
std::string renderHtml(const Report& report, const std::vector<std::string>& chartSvgs);

}  // namespace results
