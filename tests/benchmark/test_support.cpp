// Shared helpers of the benchmark tests.
#include "tests/benchmark/test_support.h"

#include <gtest/gtest.h>

#include "benchmark/data_sets.h"
#include "benchmark/sub_benchmarks.h"
#include "platform/random.h"

namespace testsupport {

std::uint64_t callCount = 0;

// Resetting the seed first gives every test the same strings. The leading :: selects the global
// function; without it this one would call itself.
void buildDataSets() {
  platform::RandSeed = 0;
  ::buildDataSets();
}

std::vector<std::optional<std::int64_t>> rerunReadings(std::initializer_list<std::int64_t> ticks) {
  std::vector<std::optional<std::int64_t>> readings;
  std::int64_t now = 1000;
  for (std::int64_t t : ticks) {
    readings.push_back(now);
    readings.push_back(now + t);
    // The gap of 17 keeps a start apart from the previous end: {10, 20} gives 1000, 1010, 1027,
    // 1047.
    now += t + 17;
  }
  return readings;
}

ScriptedCounter::ScriptedCounter(std::vector<std::optional<std::int64_t>> readings,
                                 std::int64_t frequency)
    : readings_(std::move(readings)), frequency_(frequency), savedFrequency_(lpFrequency) {
  lpFrequency = frequency;
}

ScriptedCounter::~ScriptedCounter() {
  lpFrequency = savedFrequency_;
}

bool ScriptedCounter::read(std::int64_t& count) {
  const std::size_t index = callsAtRead_.size();
  // Recorded before the outcome is known, so reads() also counts a failing reading: a nullopt at
  // index 7 gives 8 reads.
  callsAtRead_.push_back(callCount);
  if (index >= readings_.size()) {
    ADD_FAILURE() << "counter read " << index + 1 << " times, scripted " << readings_.size();
    return false;
  }
  if (!readings_[index]) return false;
  count = *readings_[index];
  return true;
}

bool ScriptedCounter::frequency(std::int64_t& countsPerSecond) {
  countsPerSecond = frequency_;
  return true;
}

}  // namespace testsupport
