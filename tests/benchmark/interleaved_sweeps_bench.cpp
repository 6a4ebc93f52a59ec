// Prints what an interleaved run costs beside its timed work (asserts
// nothing, not registered with CTest):
//  1. the cost per call of the one-rerun loops against the five-rerun loops
//     with a candidate that returns at once: both schedules must time the
//     same work;
//  2. a few sweeps over the first entries of the candidate table, without and
//     with the warm-ups: the share of the wall time spent between counter
//     readings, that of the warm-ups, and the time per sweep.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "benchmark/interleaved_sweeps.h"
#include "candidates/candidate_table.h"
#include "platform/performance_counter.h"
#include "tests/benchmark/test_support.h"
#include "tests/support/processor_set.h"

namespace {

// The real timer; with a warm-up, the warm-up rerun's ticks (left in
// TicksArray before the timed one's) are summed.
double warmUpSeconds = 0;

std::int64_t timeAndCountWarmUps(std::uint32_t subBenchmark, std::uint32_t reruns) {
  const std::int64_t ticks = benchmark::timeReruns(subBenchmark, reruns);
  for (std::uint32_t r = 0; r + 1 < reruns; ++r)
    warmUpSeconds += static_cast<double>(TicksArray[r]) / static_cast<double>(lpFrequency);
  return ticks;
}

}  // namespace

int main() {
  testsupport::stayOnCurrentProcessor();
  testsupport::buildDataSets();
  if (!platform::queryPerformanceFrequency(lpFrequency)) return 1;

  // The machine is shared and its load drifts: the two loops take turns and
  // each keeps its fastest rerun.
  std::printf("Candidate returning at once, fastest of 25 reruns each\n");
  CompareStrFunction = returnAtOnce;
  std::uint32_t (*const fiveReruns[])() = {SubBenchmark1, SubBenchmark2, SubBenchmark3};
  const double callsPerRerun[] = {MAXNOOFRUNS * 49.0 * 48 * 2, MAXNOOFRUNS * 254.0 * 2,
                                  MAXNOOFRUNS * 75.0 * 75 * 2};
  for (std::uint32_t k = 0; k < figures::kSubBenchmarkCount; ++k) {
    std::int64_t five = INT64_MAX, one = INT64_MAX;
    for (int round = 0; round < 5; ++round) {
      fiveReruns[k]();
      five = std::min(five, *std::min_element(TicksArray.begin(), TicksArray.end()));
      for (std::uint32_t r = 0; r < MAXRERUNS; ++r) one = std::min(one, benchmark::timeOneRerun(k));
    }
    const double toNs = 1e9 / static_cast<double>(lpFrequency) / callsPerRerun[k];
    std::printf("SubBenchmark%u  five reruns %6.3f ns/call   one rerun %6.3f ns/call   ratio %.3f\n", k + 1,
                five * toNs, one * toNs, static_cast<double>(one) / static_cast<double>(five));
  }

  constexpr std::uint32_t kEntries = 6, kSweeps = 5;
  std::vector<TCompareStrFunction> entries;
  for (std::uint32_t i = 0; i < kEntries; ++i) entries.push_back(candidates::candidateTable()[i].function);

  // Without and with the warm-up before each timed rerun, whose time is
  // summed here, so that what is neither shows.
  for (const std::uint32_t warmUp : {0u, benchmark::kWarmUpReruns}) {
    warmUpSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    const benchmark::InterleavedRun run =
        benchmark::runInterleavedSweeps(entries, kSweeps, 1, {}, timeAndCountWarmUps, warmUp);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

    double timed = 0;
    for (const figures::Rerun& r : run.reruns) timed += static_cast<double>(r.ticks);
    timed /= static_cast<double>(lpFrequency);
    std::printf("\n%u sweeps of %u entries x %u sub-benchmarks: %zu reruns, %u warm-up reruns each\n", kSweeps,
                kEntries, figures::kSubBenchmarkCount, run.reruns.size(), warmUp);
    std::printf("wall %.3f s, timed %.3f s, timed share %.3f %%, warm-ups %.3f s, timed and warm-ups %.3f %%, "
                "%.3f s per sweep\n",
                wall.count(), timed, 100.0 * timed / wall.count(), warmUpSeconds,
                100.0 * (timed + warmUpSeconds) / wall.count(), wall.count() / kSweeps);
  }
  return 0;
}
