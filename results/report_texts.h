// The texts the renderers share, so that every format writes a figure, a
// rank, a mark or a status the same way. The model holds the figures; only
// these and the renderers turn them into text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "results/report.h"

namespace results {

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
// "passed" where every machine's validation passed the row's algorithm;
// otherwise what marks it and where, and where it was not validated, each
// machine called by its entry in `machineNames` (full names, or the
// tables' keys).
std::string rowStatus(const Row& row, const std::vector<std::string>& machineNames);
// One cell's: "missing", "passed", "failed validation", "not validated",
// with "9999" and "unstable" added where they apply.
std::string cellStatus(const Cell& cell);

}  // namespace results
