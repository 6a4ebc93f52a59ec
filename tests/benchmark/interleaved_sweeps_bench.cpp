// Prints what an interleaved run costs beside its timed work: a few sweeps
// over the first entries of the candidate table, the share of the wall time
// spent between counter readings, and the time per sweep. Asserts nothing
// (not registered with CTest).
#include <chrono>
#include <cstdio>
#include <vector>

#include "benchmark/interleaved_sweeps.h"
#include "candidates/candidate_table.h"
#include "platform/performance_counter.h"
#include "tests/benchmark/test_support.h"
#include "tests/support/processor_set.h"

int main() {
  testsupport::stayOnCurrentProcessor();
  testsupport::buildDataSets();
  if (!platform::queryPerformanceFrequency(lpFrequency)) return 1;

  constexpr std::uint32_t kEntries = 6, kSweeps = 5;
  std::vector<TCompareStrFunction> entries;
  for (std::uint32_t i = 0; i < kEntries; ++i) entries.push_back(candidates::candidateTable()[i].function);

  const auto start = std::chrono::steady_clock::now();
  const benchmark::InterleavedRun run = benchmark::runInterleavedSweeps(entries, kSweeps, 1);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

  double timed = 0;
  for (const benchmark::SweepRerun& r : run.reruns) timed += static_cast<double>(r.ticks);
  timed /= static_cast<double>(lpFrequency);
  std::printf("%u sweeps of %u entries x %u sub-benchmarks: %zu reruns\n", kSweeps, kEntries,
              benchmark::kSubBenchmarkCount, run.reruns.size());
  std::printf("wall %.3f s, timed %.3f s, timed share %.3f %%, %.3f s per sweep\n", wall.count(), timed,
              100.0 * timed / wall.count(), wall.count() / kSweeps);
  return 0;
}
