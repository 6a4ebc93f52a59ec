// Runs the three sub-benchmarks of one candidate, keeps their figures and
// judges how far they spread.
#include "benchmark/benchmark_run.h"

#include <algorithm>

#include "benchmark/score.h"
#include "candidates/CompareStr.h"
#include "platform/fault_guard.h"
#include "reports/report_file_texts.h"
#include "reports/run_record.h"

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

BenchmarkRun scoredFromFastest(const std::array<std::int64_t, kSubBenchmarkCount>& fastest) {
  BenchmarkRun run;
  try {
    for (std::uint32_t k = 0; k < kSubBenchmarkCount; ++k)
      run.scores[k] = platform::guarded([&] { return weightedScore(fastest[k], lpFrequency, kSubBenchmarkWeights[k]); });
    run.scored = true;
  } catch (...) {
    run.scores = {};
  }
  return run;
}

std::string benchmarkLineOf(const std::string& FunctionName, char digit, const BenchmarkRun& run) {
  return reports::benchmarkLineText(FunctionName, digit,
                                    run.scored ? std::optional(run.scores) : std::nullopt);
}

std::optional<double> roundSpreadPercent(const std::vector<double>& roundTotals) {
  if (roundTotals.empty()) return std::nullopt;
  const auto [smallest, largest] = std::minmax_element(roundTotals.begin(), roundTotals.end());
  if (*smallest + *largest <= 0) return std::nullopt;
  return reports::spreadPercent(*smallest, *largest);
}

std::optional<double> rerunScatterPercent(const std::array<std::vector<std::int64_t>, kSubBenchmarkCount>& reruns) {
  double widest = 0;
  for (std::vector<std::int64_t> ticks : reruns) {
    if (ticks.empty()) return std::nullopt;
    std::sort(ticks.begin(), ticks.end());
    if (ticks[0] <= 0) return std::nullopt;
    const std::size_t n = ticks.size();
    const double median = (static_cast<double>(ticks[(n - 1) / 2]) + static_cast<double>(ticks[n / 2])) / 2;
    widest = std::max(widest, 100.0 * (median - static_cast<double>(ticks[0])) / static_cast<double>(ticks[0]));
  }
  return widest;
}

}  // namespace benchmark
