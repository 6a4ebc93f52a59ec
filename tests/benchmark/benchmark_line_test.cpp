// The benchmark line: three scores and their total, or the "9999" line for
// any failure, with the sub-benchmarks after a failing one left out.
#include "tests/benchmark/benchmark_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmark/data_sets.h"
#include "benchmark/result_sink.h"
#include "candidates/CompareStr.h"
#include "platform/x87_control.h"
#include "tests/support/misbehaving_candidates.h"
#include "tests/benchmark/test_support.h"

namespace {

using testsupport::rerunReadings;
using testsupport::ScriptedCounter;

struct CountingSink final : benchmark::BenchmarkResultSink {
  void setJ1Text(const std::string& t) override { texts += t + ' '; }
  void setJ2Text(const std::string& t) override { texts += t + ' '; }
  void setJ3Text(const std::string& t) override {
    texts += t + "; ";
    stackFullSeen = stackFullSeen || platform::x87RegisterStackFull();
  }
  std::string texts;
  bool stackFullSeen = false;  // what the window's code would have found
  benchmark::ScopedBenchmarkResultSink installed{*this};
};

// At a multiple of 16: alignment digit 0.
[[gnu::aligned(16), gnu::regparm(2)]] std::int32_t throwAtOnce(const char*, const char*) {
  throw std::logic_error("candidate gave up");
}

class BenchmarkLine : public testing::Test {
 protected:
  void SetUp() override { testsupport::buildDataSets(); }
  void TearDown() override { CompareStrFunction = nullptr; }
};

TEST_F(BenchmarkLine, ScoresAndTheirTotal) {
  // A frequency every weight divides, and ticks that weigh 812, 95 and 1203.
  constexpr std::int64_t kFrequency = 1741350;  // lcm(1950, 2350, 950)
  static_assert(kFrequency % 1950 == 0 && kFrequency % 2350 == 0 && kFrequency % 950 == 0);
  const std::int64_t t1 = 812 * (kFrequency / 1950), t2 = 95 * (kFrequency / 2350),
                     t3 = 1203 * (kFrequency / 950);
  ScriptedCounter counter(rerunReadings({t1, t1, t1, t1, t1, t2, t2, t2, t2, t2, t3, t3, t3, t3, t3}),
                          kFrequency);
  CountingSink sink;
  CompareStrFunction = lengthDifference;

  EXPECT_EQ(testsupport::benchmarkLine("CompareStr_Test_a"),
            "CompareStr_Test_a\tC\t812\t95\t1203\t2110");
  // Last pairs: set 1 entries 49 and 48 (51 and 46 bytes), set 2 entries 254
  // and 255, set 3 entry 75 with itself.
  EXPECT_EQ(sink.texts, "5 -5 0; -1 1 0; 0 0 0; ");
}

struct FailureCase {
  const char* name;
  TCompareStrFunction candidate;
  std::vector<std::optional<std::int64_t>> readings;
  const char* line;
  int reads;              // how far the run got
  const char* sinkTexts;  // what the completed sub-benchmarks reported
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::optional<std::int64_t>> sub1ThenSub2Starts() {
  auto readings = rerunReadings({10, 10, 10, 10, 10});
  readings.push_back(5000);
  return readings;
}

const FailureCase kFailureCases[] = {
    {"CounterFailsAtFirstReading", lengthDifference, {std::nullopt},
     "Name\tC\t9999\t9999\t9999\t9999", 1, ""},
    {"TicksOverflowInSub1", lengthDifference, {1000, 1000}, "Name\tC\t9999\t9999\t9999\t9999", 2,
     ""},
    // Sub-benchmark 1 completes; the fault comes in the first call of
    // sub-benchmark 2, and sub-benchmark 3 never starts.
    {"FaultInSub2", faultOnTrigger, sub1ThenSub2Starts(), "Name\t4\t9999\t9999\t9999\t9999", 11,
     "0 0 0; "},
    {"CandidateThrows", throwAtOnce, {1000}, "Name\t0\t9999\t9999\t9999\t9999", 1, ""},
};

class BenchmarkLineFailures : public BenchmarkLine,
                              public testing::WithParamInterface<FailureCase> {};

TEST_P(BenchmarkLineFailures, GiveThe9999LineAndRunNothingAfter) {
  const FailureCase& c = GetParam();
  ScriptedCounter counter(c.readings, 1000);
  CountingSink sink;
  faultTrigger = SubBench2StringArray[1].ref();
  CompareStrFunction = c.candidate;

  EXPECT_EQ(testsupport::benchmarkLine("Name"), c.line);
  EXPECT_EQ(counter.reads(), c.reads);
  EXPECT_EQ(sink.texts, c.sinkTexts);
}

// MMX without EMMS: the results are shown on a clean x87 unit, and the
// sub-benchmark fails as the score arithmetic on the full stack would.
TEST_F(BenchmarkLine, AStackLeftFullGivesThe9999LineOnACleanUnit) {
  ScriptedCounter counter(rerunReadings({10, 10, 10, 10, 10}), 1000);
  CountingSink sink;
  CompareStrFunction = misbehavingLeavesX87Full;  // entry at remainder 0
  EXPECT_EQ(testsupport::benchmarkLine("Name"), "Name\t0\t9999\t9999\t9999\t9999");
  EXPECT_EQ(counter.reads(), 10) << "sub-benchmark 1 should be the last to run";
  EXPECT_FALSE(sink.texts.empty()) << "its results are shown before the score fails";
  EXPECT_FALSE(sink.stackFullSeen);
  EXPECT_FALSE(platform::x87RegisterStackFull());
}

INSTANTIATE_TEST_SUITE_P(BenchmarkLine, BenchmarkLineFailures, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
