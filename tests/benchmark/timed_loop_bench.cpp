// Prints figures, asserts nothing (not registered with CTest):
//  1. the cost per call of each sub-benchmark's timed loop with a candidate
//     that returns at once, beside a hand-written loop of the same shape;
//  2. one full benchmark of the baseline, its line and its wall time.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/benchmark/benchmark_line.h"
#include "benchmark/data_sets.h"
#include "benchmark/sub_benchmarks.h"
#include "candidates/CompareStr.h"
#include "platform/performance_counter.h"
#include "tests/benchmark/test_support.h"
#include "tests/support/processor_set.h"

extern "C" {
void referenceNestedPasses(const char* const* A, std::uint32_t outerLast, std::uint32_t innerLast,
                           std::uint32_t passes, std::int32_t* J);
void referenceNeighbourPasses(const char* const* A, std::uint32_t last, std::uint32_t passes,
                              std::int32_t* J);
}

namespace {

std::vector<const char*> referencesOf(const std::vector<platform::ByteString>& set) {
  std::vector<const char*> refs;
  for (const auto& s : set) refs.push_back(s.ref());
  return refs;
}

std::int64_t now() {
  std::int64_t count = 0;
  platform::queryPerformanceCounter(count);
  return count;
}

// The machine is shared and its load drifts, so engine and hand-written loop
// take turns for a few rounds and each keeps its fastest rerun overall.
constexpr int kRounds = 5;

template <class Run>
void compare(const char* name, std::uint32_t (*subBenchmark)(), double callsPerRerun,
             Run handWritten) {
  std::int64_t engineTicks = INT64_MAX, handTicks = INT64_MAX;
  for (int round = 0; round < kRounds; ++round) {
    subBenchmark();
    engineTicks = std::min(engineTicks, *std::min_element(TicksArray.begin(), TicksArray.end()));
    for (std::uint32_t r = 0; r < MAXRERUNS; ++r) {
      const std::int64_t start = now();
      handWritten();
      handTicks = std::min(handTicks, now() - start);
    }
  }
  const double toNs = 1e9 / static_cast<double>(lpFrequency) / callsPerRerun;
  std::printf("%-14s engine %6.3f ns/call   hand-written %6.3f ns/call   ratio %.3f\n", name,
              engineTicks * toNs, handTicks * toNs,
              static_cast<double>(engineTicks) / static_cast<double>(handTicks));
}

}  // namespace

int main() {
  // One processor for the whole run: a migration in the middle of a rerun
  // would be charged to whichever loop was running.
  testsupport::stayOnCurrentProcessor();

  testsupport::buildDataSets();
  if (!platform::queryPerformanceFrequency(lpFrequency)) return 1;
  std::int32_t J[2];

  std::printf("Timed loop, candidate returning at once (fastest of %d x %u reruns of %u passes)\n",
              kRounds, MAXRERUNS, MAXNOOFRUNS);
  CompareStrFunction = returnAtOnce;
  const auto A1 = referencesOf(SubBench1StringArray);
  const auto A2 = referencesOf(SubBench2StringArray);
  const auto A3 = referencesOf(SubBench3StringArray);
  compare("SubBenchmark1", SubBenchmark1, MAXNOOFRUNS * 49.0 * 48 * 2,
          [&] { referenceNestedPasses(A1.data(), 49, 48, MAXNOOFRUNS, J); });
  compare("SubBenchmark2", SubBenchmark2, MAXNOOFRUNS * 254.0 * 2,
          [&] { referenceNeighbourPasses(A2.data(), 254, MAXNOOFRUNS, J); });
  compare("SubBenchmark3", SubBenchmark3, MAXNOOFRUNS * 75.0 * 75 * 2,
          [&] { referenceNestedPasses(A3.data(), 75, 75, MAXNOOFRUNS, J); });

  std::printf("\nFull benchmark of the baseline\n");
  CompareStrFunction = CompareStr;
  const auto start = std::chrono::steady_clock::now();
  const std::string line = testsupport::benchmarkLine("CompareStrRTL");
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::printf("%s\nwall time %.2f s\n", line.c_str(), wall.count());
  return 0;
}
