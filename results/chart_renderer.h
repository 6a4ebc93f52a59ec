// The charts: relative speed per algorithm and machine as grouped bars in
// rank order, and the alignment spread beside it, as one SVG or PNG image.
// Drawn by Qt Charts; needs a QApplication (the offscreen platform will do).
#pragma once

#include <string>

#include "results/report.h"

namespace results {

enum class ChartFormat { Svg, Png };

// The image's bytes for the first table of the report.
std::string renderChart(const Report& report, ChartFormat format);

}  // namespace results
