// Runs the three sub-benchmarks of one candidate, keeps their figures and
// judges their spread.
#include "benchmark/benchmark_run.h"

#include <algorithm>

#include "benchmark/score.h"
#include "candidates/CompareStr.h"
#include "platform/fault_guard.h"
#include "reports/report_file_texts.h"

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

namespace {

// (median - fastest) / fastest of one sub-benchmark's reruns, in per cent.
std::optional<double> rerunSpread(RerunTicks ticks) {
  std::sort(ticks.begin(), ticks.end());
  if (ticks[0] <= 0) return std::nullopt;
  const std::int64_t median = ticks[ticks.size() / 2];
  return 100.0 * static_cast<double>(median - ticks[0]) / static_cast<double>(ticks[0]);
}

}  // namespace

std::optional<double> spreadPercent(const std::vector<BenchmarkRun>& rounds) {
  std::vector<std::uint32_t> totals;
  for (const BenchmarkRun& run : rounds)
    if (run.scored) totals.push_back(run.total());
  if (totals.empty()) return std::nullopt;
  if (rounds.size() >= 2) {
    const auto [fastest, slowest] = std::minmax_element(totals.begin(), totals.end());
    if (*fastest == 0) return std::nullopt;
    return 100.0 * static_cast<double>(*slowest - *fastest) / static_cast<double>(*fastest);
  }
  std::optional<double> widest;
  for (const RerunTicks& ticks : rounds.front().ticks) {
    const std::optional<double> spread = rerunSpread(ticks);
    if (!spread) return std::nullopt;
    widest = std::max(widest.value_or(0.0), *spread);
  }
  return widest;
}

bool isUnstable(const std::vector<BenchmarkRun>& rounds) {
  for (const BenchmarkRun& run : rounds)
    if (!run.scored) return true;
  const std::optional<double> spread = spreadPercent(rounds);
  return !spread || *spread > kUnstableSpreadPercent;
}

std::optional<BenchmarkRun> bestRound(const std::vector<BenchmarkRun>& rounds) {
  std::optional<BenchmarkRun> best;
  for (const BenchmarkRun& run : rounds)
    if (run.scored && (!best || run.total() < best->total())) best = run;
  return best;
}

}  // namespace benchmark
