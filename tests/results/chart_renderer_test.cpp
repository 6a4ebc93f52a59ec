// The chart renderer on a small report built by hand: both charts and the
// machines' keys in one image, as SVG and as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <string>

#include "results/chart_renderer.h"
#include "tests/results/small_report.h"

namespace {

// The charts are drawn through a scene, which wants an application object.
class ChartApplication : public ::testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "chart_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ChartApplication);

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ChartRenderer, BothChartsAndTheMachinesKeysInOneImage) {
  const results_test::SmallReport small;
  const std::string png = results::renderChart(small.report, results::ChartFormat::Png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
  EXPECT_EQ(image.width(), 1100);

  // Both formats draw the same area.
  const std::string svg = results::renderChart(small.report, results::ChartFormat::Svg);
  EXPECT_TRUE(has(svg, "<svg")) << svg.substr(0, 200);
  EXPECT_TRUE(has(svg, "viewBox=\"0 0 1100 " + std::to_string(image.height()) + "\""));
  EXPECT_TRUE(has(svg, "Relative speed (CompareStrRTL = 1; longer is faster)"));
  EXPECT_TRUE(has(svg, "Alignment spread"));
  EXPECT_TRUE(has(svg, "1. CompareStr_A"));
  EXPECT_TRUE(has(svg, "M1: alpha"));
  // The name is text of the image, never markup in it.
  EXPECT_TRUE(has(svg, "M2: beta, &lt;b&gt;|") && has(svg, " (no baseline: no relative speeds)"));
  EXPECT_FALSE(has(svg, "<b>|"));
}

}  // namespace
