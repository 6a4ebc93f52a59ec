// One benchmark with its raw figures kept and the scores of its line.
#include "benchmark/benchmark_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "candidates/CompareStr.h"
#include "tests/benchmark/test_support.h"

namespace {

using benchmark::BenchmarkRun;
using testsupport::rerunReadings;
using testsupport::ScriptedCounter;

TEST(BenchmarkFigures, KeepsEachSubBenchmarksTicksAndFormatsTheLineFromThem) {
  testsupport::buildDataSets();
  ScriptedCounter counter(
      rerunReadings({2003, 2001, 2000, 2002, 2004, 1000, 1001, 1002, 1003, 1004, 1004, 1003, 1002, 1001, 1000}),
      1000);
  CompareStrFunction = lengthDifference;
  const BenchmarkRun run = benchmark::runBenchmark();
  CompareStrFunction = nullptr;

  ASSERT_TRUE(run.scored);
  // The fastest reruns: 1950 x 2 s, 2350 x 1 s, 950 x 1 s.
  EXPECT_EQ(run.scores, (std::array<std::uint32_t, 3>{3900, 2350, 950}));
  ASSERT_EQ(run.ticks.size(), 3u);
  EXPECT_EQ(run.ticks[0], (benchmark::RerunTicks{2003, 2001, 2000, 2002, 2004}));
  EXPECT_EQ(run.ticks[2], (benchmark::RerunTicks{1004, 1003, 1002, 1001, 1000}));
  EXPECT_EQ(run.lineScores(), (figures::SubScores{3900, 2350, 950}));
}

TEST(BenchmarkFigures, AFailureKeepsTheTicksOfTheSubBenchmarksBeforeIt) {
  testsupport::buildDataSets();
  auto readings = rerunReadings({10, 11, 12, 13, 14});
  readings.push_back(std::nullopt);  // sub-benchmark 2 cannot read the counter
  ScriptedCounter counter(readings, 1000);
  CompareStrFunction = lengthDifference;
  const BenchmarkRun run = benchmark::runBenchmark();
  CompareStrFunction = nullptr;

  EXPECT_FALSE(run.scored);
  ASSERT_EQ(run.ticks.size(), 1u);
  EXPECT_EQ(run.ticks[0], (benchmark::RerunTicks{10, 11, 12, 13, 14}));
  // Its line is the "9999" line.
  EXPECT_FALSE(run.lineScores());
}

}  // namespace
