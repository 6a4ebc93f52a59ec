// Runs the three sub-benchmarks of one candidate and keeps their figures.
#include "benchmark/benchmark_run.h"

#include "candidates/CompareStr.h"
#include "platform/fault_guard.h"

namespace benchmark {

BenchmarkRun runBenchmark() {
  BenchmarkRun run;
  try {
    // One guard per sub-benchmark, never per call: the timed loop stays bare.
    // The tick counts are copied only after a sub-benchmark's last reading.
    for (std::uint32_t (*sub)() : {SubBenchmark1, SubBenchmark2, SubBenchmark3}) {
      run.scores[run.ticks.size()] = platform::guarded(sub);
      run.ticks.push_back(TicksArray);
    }
    run.scored = true;
  } catch (...) {
    // The candidate's failure is its result; the scores before it are dropped.
    run.scores = {};
  }
  return run;
}

BenchmarkRun scoredFromFastest(const figures::FastestTicks& fastest) {
  BenchmarkRun run;
  if (const std::optional<figures::SubScores> scores = figures::scoresOfFastest(fastest, lpFrequency)) {
    run.scores = *scores;
    run.scored = true;
  }
  return run;
}


}  // namespace benchmark
