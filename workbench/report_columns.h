// Where the report pane's columns stand, measured once: the pane's tab stops
// and the headings above them come from the same numbers, so a figure always
// stands under its heading. The columns start past the longest name the list
// can put in the pane, and each is wide enough for its heading and its
// widest figure, in the font the pane draws with.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace workbench {

// Function, Align, Sub 1, Sub 2, Sub 3, Bench: the fields of a benchmark line.
inline constexpr std::size_t kReportColumnCount = 6;
inline constexpr std::array<const char*, kReportColumnCount> kReportColumnHeadings = {
    "Function", "Align", "Sub 1", "Sub 2", "Sub 3", "Bench"};

// Where the stops stand at the least, in points: with a font narrow enough
// for the names, the classic layout of the table.
inline constexpr std::array<double, kReportColumnCount - 1> kLeastTabStopPoints = {115, 140, 170, 200, 240};

struct ReportColumns {
  // Pixels from the lines' left edge to each column's left edge; the first
  // is 0, the others are the pane's tab stops.
  std::array<double, kReportColumnCount> left{};
  // Pixels the last column (the total) needs.
  double lastWidth = 0;

  // The stops in points, for the pane.
  std::vector<double> tabStopPoints(double pixelsPerPoint) const;
  // Pixels from the lines' left edge to where the last column ends.
  double right() const { return left.back() + lastWidth; }
};

// widthOf measures a text in the pane's font, in pixels; names are every
// name a line may begin with (the table's and the loaded entries').
ReportColumns measureReportColumns(const std::vector<std::string>& names, double pixelsPerPoint,
                                   const std::function<double(const std::string&)>& widthOf);

}  // namespace workbench
