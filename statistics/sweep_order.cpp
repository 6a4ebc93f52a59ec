// Builds a sweep's permutation.
#include "statistics/sweep_order.h"

#include "statistics/random_generator.h"

namespace statistics {

// Lists the pairs entry by entry, then shuffles them with a generator built from the seed and
// sweep number. The listing order matters: changing the loops changes the permutation a seed
// gives.
std::vector<SweepPair> sweepOrder(std::uint32_t seed, std::uint32_t sweep, std::uint32_t entryCount,
                                  std::uint32_t subBenchmarkCount) {
  std::vector<SweepPair> pairs;
  pairs.reserve(static_cast<std::size_t>(entryCount) * subBenchmarkCount);
  for (std::uint32_t entry = 0; entry < entryCount; ++entry)
    for (std::uint32_t sub = 0; sub < subBenchmarkCount; ++sub) pairs.push_back({entry, sub});
  Pcg32 generator(seed, sweep);
  shuffle(pairs, generator);
  return pairs;
}

}  // namespace statistics
