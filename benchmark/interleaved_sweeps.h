// The interleaved schedule: instead of five back-to-back reruns per
// sub-benchmark, a run of several sweeps, each timing one rerun of every
// (entry, sub-benchmark) pair in a fresh random order. A slow phase of the
// machine then falls on a random mix of entries instead of on all reruns of
// one, and the sweeps give each entry a sample the statistics can resample.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/benchmark_run.h"
#include "benchmark/sub_benchmarks.h"
#include "candidates/CompareStr.h"
#include "figures/reruns.h"

namespace benchmark {

struct InterleavedRun {
  std::uint32_t seed = 0;
  std::uint32_t sweeps = 0;
  // Every timed rerun in the order it ran; entry indexes the entries given.
  std::vector<figures::Rerun> reruns;
  // Per entry: each sub-benchmark scored from the fastest of all its reruns
  // (the score of the five-rerun path), or unscored (the "9999" line) when
  // the entry failed; ticks stays empty, the counts are in reruns.
  std::vector<BenchmarkRun> results;
  // Per entry: the sweep (from 0) in which it failed, and why.
  std::vector<std::optional<std::uint32_t>> failedInSweep;
  std::vector<std::string> errors;
};

// Called after each timed pair with the sweep under way (from 1) and the
// share of the run's pairs done (0 to 1). Outside the timed loops; an
// exception it throws ends the run and passes through.
using SweepProgress = std::function<void(std::uint32_t sweep, double shareDone)>;

// Runs reruns reruns of a sub-benchmark of CompareStrFunction back to back
// in one call and returns the last one's ticks; timeReruns in a real run.
using RerunTimer = std::int64_t (*)(std::uint32_t subBenchmark, std::uint32_t reruns);

// The untimed warm-up before each timed rerun: one whole rerun of the same
// pair, run back to back with it in the same loop. A rerun that follows
// another entry's runs slow far more often than one that follows a rerun of
// its own pair, above all after the same sub-benchmark: the processor's
// predictors still hold the previous candidate for the loop's instructions
// and take most of a rerun to learn the new one. After the warm-up the timed
// rerun finds them as the five-rerun path's later reruns do; warm-ups of
// part of a rerun left a part of that slowness.
inline constexpr std::uint32_t kWarmUpReruns = 1;

// sweeps sweeps over the entries (5 x rounds in a batch run), each sweep in
// the order statistics::sweepOrder gives for seed. Each pair's timed rerun
// runs with CompareStrFunction set to its entry, right after warmUpReruns
// untimed reruns of the same pair (0 for none) in the same call of the
// timer, under the processor-fault guard; an entry whose warm-up or rerun
// throws anything is not timed again. The installed result sink gets each rerun's last
// results. CompareStrFunction is put back afterwards. Never throws for an
// entry's failure.
InterleavedRun runInterleavedSweeps(const std::vector<TCompareStrFunction>& entries,
                                    std::uint32_t sweeps, std::uint32_t seed,
                                    const SweepProgress& progress = {},
                                    RerunTimer timer = timeReruns,
                                    std::uint32_t warmUpReruns = kWarmUpReruns);

}  // namespace benchmark
