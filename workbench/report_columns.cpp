// The pane's columns: each starts where the one before it ends, a digit's
// width apart, and never before the classic stop.
#include "workbench/report_columns.h"

#include <algorithm>

namespace workbench {
namespace {

// The widest text a column holds below its heading: the name, the
// alignment digit (0-9, A-F), the scores (five digits, as many as the
// statistics read of a total).
double widestContent(std::size_t column, const std::vector<std::string>& names,
                     const std::function<double(const std::string&)>& widthOf) {
  double widest = 0;
  if (column == 0) {
    for (const std::string& name : names) widest = std::max(widest, widthOf(name));
  } else if (column == 1) {
    for (const char digit : std::string("0123456789ABCDEF")) widest = std::max(widest, widthOf(std::string(1, digit)));
  } else {
    widest = widthOf("99999");
  }
  return std::max(widest, widthOf(kReportColumnHeadings[column]));
}

}  // namespace

std::vector<double> ReportColumns::tabStopPoints(double pixelsPerPoint) const {
  std::vector<double> stops;
  for (std::size_t column = 1; column < kReportColumnCount; ++column) stops.push_back(left[column] / pixelsPerPoint);
  return stops;
}

ReportColumns measureReportColumns(const std::vector<std::string>& names, double pixelsPerPoint,
                                   const std::function<double(const std::string&)>& widthOf) {
  ReportColumns columns;
  const double gap = widthOf("0");
  for (std::size_t column = 0; column + 1 < kReportColumnCount; ++column) {
    const double end = columns.left[column] + widestContent(column, names, widthOf) + gap;
    columns.left[column + 1] = std::max(end, kLeastTabStopPoints[column] * pixelsPerPoint);
  }
  columns.lastWidth = widestContent(kReportColumnCount - 1, names, widthOf);
  return columns;
}

}  // namespace workbench
