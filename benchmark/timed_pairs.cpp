/*
 * Walks the three data sets with the loop bounds of the timing and collects, set after set, the
 * two references of each comparison, first as (a, b), then as (b, a). The set's size is checked at
 * each access, so a set that is not built ends in an exception instead of an out-of-range read.
 */
#include "benchmark/timed_pairs.h"

#include "benchmark/data_sets.h"
#include "platform/exception.h"

namespace benchmark {
namespace {

const char* at(const std::vector<platform::ByteString>& dataSet, std::uint32_t size, std::uint32_t i) {
  if (dataSet.size() != size) throw platform::Exception("Benchmark data sets not built");
  return dataSet[i].ref();
}

void bothOrders(std::vector<ReferencePair>& pairs, const char* a, const char* b) {
  pairs.emplace_back(a, b);
  pairs.emplace_back(b, a);
}

}  // namespace

// The bounds are those of SubBenchmark1, 2 and 3 (sub_benchmarks.cpp).
std::vector<ReferencePair> timedPairs() {
  std::vector<ReferencePair> pairs;
  const auto& set1 = SubBench1StringArray;
  for (std::uint32_t I1 = 1; I1 <= SUBBENCH1STRARRAYSIZE - 1; ++I1)
    for (std::uint32_t I2 = 1; I2 <= SUBBENCH1STRARRAYSIZE - 2; ++I2)
      bothOrders(pairs, at(set1, SUBBENCH1STRARRAYSIZE, I1), at(set1, SUBBENCH1STRARRAYSIZE, I2));
  const auto& set2 = SubBench2StringArray;
  // Stops at size - 2 because I2 + 1 must stay a valid index: with 256 entries the last pair is
  // 254 and 255.
  for (std::uint32_t I2 = 1; I2 <= SUBBENCH2STRARRAYSIZE - 2; ++I2)
    bothOrders(pairs, at(set2, SUBBENCH2STRARRAYSIZE, I2), at(set2, SUBBENCH2STRARRAYSIZE, I2 + 1));
  const auto& set3 = SubBench3StringArray;
  for (std::uint32_t I1 = 1; I1 <= SUBBENCH3STRARRAYSIZE - 1; ++I1)
    for (std::uint32_t I2 = 1; I2 <= SUBBENCH3STRARRAYSIZE - 1; ++I2)
      bothOrders(pairs, at(set3, SUBBENCH3STRARRAYSIZE, I1), at(set3, SUBBENCH3STRARRAYSIZE, I2));
  return pairs;
}

}  // namespace benchmark
