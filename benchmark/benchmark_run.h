// One benchmark of the selected candidate with its raw figures kept: the
// three scores and the five tick counts of each sub-benchmark, for the run
// record and for judging how stable the figures are; the benchmark line
// (reports/) is written from its scores, the "9999" line included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "benchmark/sub_benchmarks.h"
#include "figures/score.h"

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
  // The scores of the benchmark line; none for the "9999" line.
  std::optional<figures::SubScores> lineScores() const { return scored ? std::optional(scores) : std::nullopt; }
};

// Runs SubBenchmark1, 2 and 3 in order on CompareStrFunction, each under
// the processor-fault guard. Any exception stops the run and leaves it
// unscored; the message is never shown. Never throws.
BenchmarkRun runBenchmark();

// The scores of a line composed from the fastest rerun of each
// sub-benchmark (ticks), by the arithmetic of the five-rerun path and under
// the guard as there; unscored when the arithmetic faults.
BenchmarkRun scoredFromFastest(const figures::FastestTicks& fastest);

}  // namespace benchmark
