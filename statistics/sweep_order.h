// The order in which one sweep of an interleaved run times its (entry,
// sub-benchmark) pairs: a fresh random permutation per sweep, repeatable from
// the run's seed.
#pragma once

#include <cstdint>
#include <vector>

namespace statistics {

struct SweepPair {
  std::uint32_t entry = 0;
  std::uint32_t subBenchmark = 0;
  friend bool operator==(const SweepPair&, const SweepPair&) = default;
};

// Every pair of entries 0..entryCount-1 and sub-benchmarks
// 0..subBenchmarkCount-1 exactly once, shuffled by the generator seeded with
// seed on the stream of this sweep, so any sweep's order can be rebuilt on
// its own.
std::vector<SweepPair> sweepOrder(std::uint32_t seed, std::uint32_t sweep, std::uint32_t entryCount,
                                  std::uint32_t subBenchmarkCount);

}  // namespace statistics
