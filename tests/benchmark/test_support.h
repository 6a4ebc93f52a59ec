// What the benchmark tests share: tiny candidates, the data sets built as at
// start-up, and a counter that serves scripted readings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/performance_counter.h"

extern "C" {
__attribute__((regparm(2))) std::int32_t returnAtOnce(const char* S1, const char* S2);
__attribute__((regparm(2))) std::int32_t lengthDifference(const char* S1, const char* S2);
__attribute__((regparm(2))) std::int32_t faultOnTrigger(const char* S1, const char* S2);
extern const char* faultTrigger;
}

namespace testsupport {

// Sizes and fills the three sets as the main window does, from a generator
// reset to its start-up state.
void buildDataSets();

// Readings for reruns of the given tick counts, one after the other.
std::vector<std::optional<std::int64_t>> rerunReadings(std::initializer_list<std::int64_t> ticks);

// Installed for its lifetime. Serves the readings in order (nullopt: the read
// fails) and records, per reading, how many calls callCount had seen.
class ScriptedCounter final : public platform::PerformanceCounter {
 public:
  ScriptedCounter(std::vector<std::optional<std::int64_t>> readings, std::int64_t frequency);
  ~ScriptedCounter() override;
  ScriptedCounter(const ScriptedCounter&) = delete;
  ScriptedCounter& operator=(const ScriptedCounter&) = delete;

  bool read(std::int64_t& count) override;
  bool frequency(std::int64_t& countsPerSecond) override;

  int reads() const { return static_cast<int>(callsAtRead_.size()); }
  const std::vector<std::uint64_t>& callsAtRead() const { return callsAtRead_; }

 private:
  std::vector<std::optional<std::int64_t>> readings_;
  std::int64_t frequency_;
  std::int64_t savedFrequency_;
  std::vector<std::uint64_t> callsAtRead_;
  platform::ScopedPerformanceCounter installed_{*this};
};

// Incremented by the counting candidates of the tests.
extern std::uint64_t callCount;

}  // namespace testsupport
