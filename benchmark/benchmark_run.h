// One benchmark of the selected candidate with its raw figures kept: the
// three scores and the five tick counts of each sub-benchmark, for the run
// record and for judging how stable the figures are. The benchmark line is
// formatted from it in one place, the "9999" line included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/sub_benchmarks.h"

namespace benchmark {

using RerunTicks = std::array<std::int64_t, MAXRERUNS>;

struct BenchmarkRun {
  // False when anything failed: the line is the "9999" line.
  bool scored = false;
  std::array<std::uint32_t, 3> scores{};
  // The tick counts of each sub-benchmark that completed, in order; a
  // failed run keeps those before the failing one.
  std::vector<RerunTicks> ticks;

  // SubBench1 + SubBench2 + SubBench3, modulo 2^32.
  std::uint32_t total() const { return scores[0] + scores[1] + scores[2]; }
};

// Runs SubBenchmark1, 2 and 3 in order on CompareStrFunction, each under
// the processor-fault guard. Any exception stops the run and leaves it
// unscored; the message is never shown. Never throws.
BenchmarkRun runBenchmark();

// The scores of a line composed from the fastest rerun of each
// sub-benchmark (ticks), by the arithmetic of the five-rerun path and under
// the guard as there; unscored when the arithmetic faults.
BenchmarkRun scoredFromFastest(const std::array<std::int64_t, kSubBenchmarkCount>& fastest);

// FunctionName TAB digit TAB SubBench1 TAB SubBench2 TAB SubBench3 TAB Bench,
// or with "9999" in each of the four number fields when run is unscored.
std::string benchmarkLineOf(const std::string& FunctionName, char digit, const BenchmarkRun& run);

// How far an entry's figures can be trusted. The spread of its round
// totals: (largest - smallest) as a percentage of the mean of the two, the
// figure the tool calls a spread everywhere; empty for no totals or when
// both are 0.
std::optional<double> roundSpreadPercent(const std::vector<double>& roundTotals);
// The scatter of its reruns: the largest (median - fastest) / fastest, in
// per cent, of the reruns of any of its sub-benchmarks (tick counts; the
// median of an even count is the mean of the middle two). Empty when a
// sub-benchmark has no reruns or a fastest is not positive.
std::optional<double> rerunScatterPercent(const std::array<std::vector<std::int64_t>, kSubBenchmarkCount>& reruns);

// Spreads above this are reported as unstable. On an idle machine two runs
// of the whole table differ entry by entry by about 1 % at the median and
// 2.5 to 3.5 % at the 90th percentile (best of two rounds against best of
// two: at most 5 %), and the reruns of one sub-benchmark lie within a few
// per cent of their fastest; a spread beyond 5 % is one a disturbance made,
// not the candidate. Neighbouring entries of a sorted table differ by about
// 1 % at the median, so such a spread can reorder most of it. On a loaded
// machine most entries pass it, which is the point: the figures of such a
// run cannot rank the candidates.
inline constexpr double kUnstableSpreadPercent = 5.0;

}  // namespace benchmark
