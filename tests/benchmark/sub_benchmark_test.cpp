// The timed sub-benchmarks against a scripted counter: which pairs a pass
// compares, how many passes a rerun times, the fastest rerun, the rounding
// of the score and the timer errors.
#include "benchmark/sub_benchmarks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "benchmark/data_sets.h"
#include "benchmark/result_sink.h"
#include "figures/score.h"
#include "candidates/CompareStr.h"
#include "platform/exception.h"
#include "tests/benchmark/test_support.h"

namespace {

using testsupport::callCount;
using testsupport::rerunReadings;
using testsupport::ScriptedCounter;

// The sink is installed for as long as the object lives. Declared last, installed is built after
// texts and destroyed before it, so no text can arrive while the vector does not exist.
struct RecordingSink final : benchmark::BenchmarkResultSink {
  void setJ1Text(const std::string& t) override { texts.push_back("J1=" + t); }
  void setJ2Text(const std::string& t) override { texts.push_back("J2=" + t); }
  void setJ3Text(const std::string& t) override { texts.push_back("J3=" + t); }
  std::vector<std::string> texts;
  benchmark::ScopedBenchmarkResultSink installed{*this};
};

// Records the index pairs of the calls and stops the run by throwing once
// two passes' worth have been seen.
std::vector<std::pair<int, int>> recordedPairs;
std::size_t recordLimit = 0;
std::map<const char*, int> indexOfReference;
struct EnoughCalls {};

__attribute__((regparm(2))) std::int32_t recordPair(const char* S1, const char* S2) {
  // The limit is tested before the pair is stored, so exactly recordLimit pairs are kept and the
  // next call throws. For Set2 that is 2 x 508 = 1016 pairs, with the throw at call 1017.
  if (recordedPairs.size() == recordLimit) throw EnoughCalls{};
  // The lookup is by address, not by text. A pointer that is not in the map makes at() throw
  // std::out_of_range, which the test does not accept in place of EnoughCalls.
  recordedPairs.emplace_back(indexOfReference.at(S1), indexOfReference.at(S2));
  return 0;
}

__attribute__((regparm(2))) std::int32_t countCall(const char* S1, const char* S2) {
  ++callCount;
  // A result that depends on the argument order lets the reported J1 and J2 show which comparison
  // each came from; a constant would not.
  return lengthDifference(S1, S2);
}

class SubBenchmarks : public testing::Test {
 protected:
  void SetUp() override {
    // Built anew for each test, because one of them empties a set.
    testsupport::buildDataSets();
    callCount = 0;
    // -7 marks a slot no rerun has written. No accepted rerun can leave it, since a negative tick
    // count raises "Ticks overflow".
    TicksArray.fill(-7);
    CompareStrFunction = returnAtOnce;
  }
  void TearDown() override { CompareStrFunction = nullptr; }
};

struct PassShape {
  const char* name;
  std::uint32_t (*subBenchmark)();
  std::vector<platform::ByteString>* dataSet;
  std::vector<std::pair<int, int>> (*onePass)();
};
void PrintTo(const PassShape& c, std::ostream* os) { *os << c.name; }

// Each pair is followed at once by its mirror, with the inner index running fastest: (1,1), (1,1),
// (1,2), (2,1) and so on. nested(49, 48) gives 49 x 48 x 2 = 4704 calls; where both indices are
// equal, the same pair appears twice.
std::vector<std::pair<int, int>> nested(int outerLast, int innerLast) {
  std::vector<std::pair<int, int>> pairs;
  for (int i1 = 1; i1 <= outerLast; ++i1)
    for (int i2 = 1; i2 <= innerLast; ++i2) {
      pairs.emplace_back(i1, i2);
      pairs.emplace_back(i2, i1);
    }
  return pairs;
}

const PassShape kPassShapes[] = {
    {"Set1", SubBenchmark1, &SubBench1StringArray, [] { return nested(49, 48); }},
    {"Set2", SubBenchmark2, &SubBench2StringArray,
     [] {
       std::vector<std::pair<int, int>> pairs;
       // Neighbours only, forward and back: (1,2), (2,1), (2,3), (3,2) up to (254,255), (255,254),
       // which is 508 calls.
       for (int i2 = 1; i2 <= 254; ++i2) {
         pairs.emplace_back(i2, i2 + 1);
         pairs.emplace_back(i2 + 1, i2);
       }
       return pairs;
     }},
    {"Set3", SubBenchmark3, &SubBench3StringArray, [] { return nested(75, 75); }},
};

class PassBodies : public SubBenchmarks, public testing::WithParamInterface<PassShape> {};

TEST_P(PassBodies, ComparePairsInOrderAndStartEachPassAfresh) {
  const PassShape& shape = GetParam();
  indexOfReference.clear();
  // Maps each entry's address back to its index. The set must not change between here and the run,
  // or the addresses could differ.
  for (std::size_t i = 0; i < shape.dataSet->size(); ++i)
    indexOfReference[(*shape.dataSet)[i].ref()] = static_cast<int>(i);
  std::vector<std::pair<int, int>> expected = shape.onePass();
  const std::size_t perPass = expected.size();
  expected.insert(expected.end(), expected.begin(), expected.begin() + perPass);
  recordedPairs.clear();
  // Two passes are recorded so that the second half shows an index that was not reset between
  // passes.
  recordLimit = expected.size();
  CompareStrFunction = recordPair;
  // One rerun's readings are enough: the candidate throws at the start of the third pass, before
  // the first rerun ends.
  ScriptedCounter counter(rerunReadings({1}), 1000);

  // The candidate's own exception passes through unchanged.
  EXPECT_THROW(shape.subBenchmark(), EnoughCalls);
  EXPECT_EQ(recordedPairs, expected);
}

INSTANTIATE_TEST_SUITE_P(SubBenchmarks, PassBodies, testing::ValuesIn(kPassShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubBenchmarks, EachRerunTimesAllPassesAndOnlyThem) {
  CompareStrFunction = countCall;
  RecordingSink sink;
  ScriptedCounter counter(rerunReadings({5, 4, 3, 2, 1}), 1000);
  SubBenchmark2();

  constexpr std::uint64_t kCallsPerRerun = MAXNOOFRUNS * 254 * 2;
  std::vector<std::uint64_t> expected;
  // With K calls per rerun the readings see 0, K, K, 2K, 2K, 3K and so on. Each rerun starts at
  // the count where the previous one ended, so a comparison made between two reruns, outside the
  // timed span, would shift the numbers.
  for (std::uint64_t r = 0; r < MAXRERUNS; ++r) {
    expected.push_back(r * kCallsPerRerun);
    expected.push_back((r + 1) * kCallsPerRerun);
  }
  EXPECT_EQ(counter.callsAtRead(), expected);
  // The last pair is entry 254 against 255 and back: the lengths decide.
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"J1=-1", "J2=1", "J3=0"}));
}

struct ScoreCase {
  const char* name;
  std::vector<std::int64_t> ticks;
  std::int64_t frequency;
  std::uint32_t score;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class Scores : public SubBenchmarks, public testing::WithParamInterface<ScoreCase> {};

// Weight 2350: a quarter second weighs 587.5, three quarters 1762.5.
const ScoreCase kScoreCases[] = {
    {"FastestFirstHalfRoundsUpToEven", {1, 2, 3, 4, 5}, 4, 588},
    {"FastestLastHalfRoundsDownToEven", {9, 8, 7, 6, 3}, 4, 1762},
    {"EqualFastest", {5, 1, 4, 1, 6}, 4, 588},
    {"NotTruncated", {999999, 1000000, 1000000, 1000000, 1000000}, 1000000, 2350},
    // 2^32 + 7 seconds' worth of weight: only the low 32 bits remain.
    {"WrapsToThirtyTwoBits", {4294967303LL, 4294967303LL, 4294967303LL, 4294967303LL,
                              4294967303LL},
     2350, 7},
};

// The script feeds five reruns, and only the smallest count decides the score, wherever it stands.
// In NotTruncated, 999999 / 1000000 s x 2350 = 2349.998, which a truncating conversion would turn
// into 2349.
TEST_P(Scores, FastestRerunWeightedAndRoundedToNearestEven) {
  const ScoreCase& c = GetParam();
  ScriptedCounter counter(
      rerunReadings({c.ticks[0], c.ticks[1], c.ticks[2], c.ticks[3], c.ticks[4]}), c.frequency);
  EXPECT_EQ(SubBenchmark2(), c.score);
  // All five counts stay in the order they were measured, not only the fastest.
  EXPECT_EQ(std::vector<std::int64_t>(TicksArray.begin(), TicksArray.end()), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(SubBenchmarks, Scores, testing::ValuesIn(kScoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreRounding, NearestWithTiesToEvenNeverTruncated) {
  // The halves tell the rounding modes apart: 2407.5 goes up to 2408 but 2406.5 goes down to 2406,
  // where rounding halves up would give 2407.
  const std::pair<long double, std::int64_t> kCases[] = {
      {2407.41L, 2407}, {2407.5L, 2408}, {2406.5L, 2406}, {2406.51L, 2407}, {0.5L, 0}};
  for (const auto& [value, rounded] : kCases)
    EXPECT_EQ(figures::roundUnderControlWord(value), rounded);
}

TEST_F(SubBenchmarks, SecondsAreWeightedBySubBenchmark) {
  // 1.234567 s: 1950 x = 2407.41; each sub-benchmark has its own weight.
  const std::vector<std::pair<std::uint32_t (*)(), std::uint32_t>> kWeighted = {
      {SubBenchmark1, 2407}, {SubBenchmark2, 2901}, {SubBenchmark3, 1173}};
  for (const auto& [subBenchmark, score] : kWeighted) {
    // A new counter for each sub-benchmark, since one script holds only the ten readings of a
    // single run. The other products are 2350 x 1.234567 = 2901.23 and 950 x 1.234567 = 1172.84.
    ScriptedCounter counter(rerunReadings({1234567, 1234567, 1234567, 1234567, 1234567}), 1000000);
    EXPECT_EQ(subBenchmark(), score);
  }
}

struct FailureCase {
  const char* name;
  std::vector<std::optional<std::int64_t>> readings;
  std::int64_t frequency;
  const char* message;
  std::vector<std::int64_t> ticksKept;  // what the completed reruns stored
  int reads;                            // the failing reading is the last one
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Takes the readings by value, so the shared kFiveReruns stays unchanged for the other cases.
std::vector<std::optional<std::int64_t>> withReading(std::vector<std::optional<std::int64_t>> r,
                                                     std::size_t index,
                                                     std::optional<std::int64_t> value) {
  r[index] = value;
  return r;
}

// Rerun n, counted from 1, starts at index 2n - 2 and ends at 2n - 1, so index 7 is the end of
// rerun 4. It must stay above kFailureCases, which copies it during initialization.
const auto kFiveReruns = rerunReadings({10, 20, 30, 40, 50});
const FailureCase kFailureCases[] = {
    {"CounterFailsAtFirstStart", withReading(kFiveReruns, 0, std::nullopt), 1000,
     "QueryPerformanceCounter failed", {-7, -7, -7, -7, -7}, 1},
    {"CounterFailsAtEndOfRerun4", withReading(kFiveReruns, 7, std::nullopt), 1000,
     "QueryPerformanceCounter failed", {10, 20, 30, -7, -7}, 8},
    {"CounterStandsStillInRerun3", withReading(kFiveReruns, 5, kFiveReruns[4]), 1000,
     "Ticks overflow", {10, 20, -7, -7, -7}, 6},
    {"CounterRunsBackwards", withReading(kFiveReruns, 1, 3), 1000, "Ticks overflow",
     {-7, -7, -7, -7, -7}, 2},
    {"NoFrequency", {}, 0, "QueryPerformanceFrequency failed", {-7, -7, -7, -7, -7}, 0},
};

class Failures : public SubBenchmarks, public testing::WithParamInterface<FailureCase> {};

// A zero difference (1064 - 1064 in rerun 3) and a negative one (3 - 1000) raise the same message.
// Slots of reruns that did not complete must still hold -7, and the sink must have received
// nothing.
TEST_P(Failures, RaiseTheirMessageStopAndReportNothing) {
  const FailureCase& c = GetParam();
  RecordingSink sink;
  ScriptedCounter counter(c.readings, c.frequency);
  try {
    SubBenchmark2();
    FAIL() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_EQ(std::vector<std::int64_t>(TicksArray.begin(), TicksArray.end()), c.ticksKept);
  EXPECT_TRUE(sink.texts.empty());
  EXPECT_EQ(counter.reads(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(SubBenchmarks, Failures, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubBenchmarks, RefuseADataSetThatWasNotBuilt) {
  ScriptedCounter counter(rerunReadings({1, 1, 1, 1, 1}), 1000);
  // The counter has a valid frequency and enough readings, so the empty set is the only reason
  // left to throw. It must be noticed before the first reading.
  SubBench3StringArray.clear();
  EXPECT_THROW(SubBenchmark3(), platform::Exception);
  EXPECT_EQ(counter.reads(), 0);
}

TEST_F(SubBenchmarks, RunOnTheSystemCounter) {
  std::int64_t frequency = 0;
  ASSERT_TRUE(platform::queryPerformanceFrequency(frequency));
  // No ScriptedCounter sets the frequency here, so the test has to do it before the run; at 0 the
  // sub-benchmark would throw.
  lpFrequency = frequency;
  SubBenchmark2();
  for (std::int64_t ticks : TicksArray) EXPECT_GT(ticks, 0);
  lpFrequency = 0;
}

}  // namespace
