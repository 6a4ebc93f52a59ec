// The pane's columns as measured from the names and the font.
#include "workbench/report_columns.h"

#include <gtest/gtest.h>

using namespace workbench;

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

// A font of fixed advance: every character the same number of pixels.
std::function<double(const std::string&)> fixedFont(double advance) {
  return [advance](const std::string& text) { return advance * static_cast<double>(text.size()); };
}

struct Case {
  const char* what;
  std::vector<std::string> names;
  double advance;
};

class Measured : public ::testing::TestWithParam<Case> {};

// Each column starts past its widest text (heading or field) and a digit's
// width, never before the classic stop; the stops in points give back the
// pixels.
TEST_P(Measured, ColumnsStartPastTheirWidestTextAndNeverBeforeTheClassicStops) {
  const Case& c = GetParam();
  const auto width = fixedFont(c.advance);
  const ReportColumns columns = measureReportColumns(c.names, kPixelsPerPoint, width);
  double widestName = width("Function");
  for (const std::string& name : c.names) widestName = std::max(widestName, width(name));
  const double widestFields[] = {widestName, width("Align"), width("99999"), width("99999"), width("99999")};
  EXPECT_EQ(columns.left[0], 0);
  const std::vector<double> stops = columns.tabStopPoints(kPixelsPerPoint);
  ASSERT_EQ(stops.size(), kReportColumnCount - 1);
  for (std::size_t column = 1; column < kReportColumnCount; ++column) {
    EXPECT_GE(columns.left[column], columns.left[column - 1] + widestFields[column - 1] + c.advance) << column;
    EXPECT_GE(columns.left[column] + 1e-9, kLeastTabStopPoints[column - 1] * kPixelsPerPoint) << column;
    EXPECT_DOUBLE_EQ(stops[column - 1] * kPixelsPerPoint, columns.left[column]);
  }
  EXPECT_EQ(columns.lastWidth, width("99999"));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, Measured,
    ::testing::Values(Case{"narrow", {"CompareStrRTL", "CompareStr_VUT_IA32ext_1_a"}, 5},
                      Case{"wide", {"CompareStrRTL", "CompareStr_VUT_IA32ext_1_a"}, 8},
                      Case{"long_loaded_name", {"CompareStrRTL", "CompareStr_WWWWWWWW_Widest_1_a"}, 7},
                      Case{"no_names", {}, 7}),
    [](const auto& info) { return std::string(info.param.what); });

// Where the names and figures fit the classic stops, the pane keeps them.
TEST(Measured, ANarrowFontKeepsTheClassicStops) {
  const ReportColumns columns = measureReportColumns({"CompareStr_VUT_IA32ext_1_a"}, kPixelsPerPoint, fixedFont(5));
  const std::vector<double> stops = columns.tabStopPoints(kPixelsPerPoint);
  ASSERT_EQ(stops.size(), kLeastTabStopPoints.size());
  for (std::size_t i = 0; i < stops.size(); ++i) EXPECT_DOUBLE_EQ(stops[i], kLeastTabStopPoints[i]);
}

}  // namespace
