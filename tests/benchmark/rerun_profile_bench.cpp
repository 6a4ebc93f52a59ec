// Prints, for reruns of sub-benchmark 1's pass body that follow a rerun of
// another entry, the time of each tenth of the rerun against the same tenth
// of the fastest rerun (asserts nothing, not registered with CTest): whether
// a slow rerun is slow from its start only or all through.
//
//   rerun_profile_bench [--cycles N] ENTRY...
#include <x86intrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "benchmark/data_sets.h"
#include "candidates/candidate_table.h"
#include "benchmark/sub_benchmarks.h"
#include "tests/benchmark/test_support.h"
#include "tests/support/processor_set.h"

namespace {

constexpr int kSlices = 10;

[[gnu::noipa]] void rerun(const char* const* A, std::uint64_t* slices) {
  for (int s = 0; s < kSlices; ++s) {
    const std::uint64_t t0 = __rdtsc();
    for (std::uint32_t n = 0; n < MAXNOOFRUNS / kSlices; ++n)
      for (std::uint32_t I1 = 1; I1 <= 49; ++I1)
        for (std::uint32_t I2 = 1; I2 <= 48; ++I2) {
          volatile std::int32_t J1 = CompareStrFunction(A[I1], static_cast<const char* const volatile*>(A)[I2]);
          volatile std::int32_t J2 = CompareStrFunction(static_cast<const char* const volatile*>(A)[I2], A[I1]);
          (void)J1;
          (void)J2;
        }
    slices[s] = __rdtsc() - t0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  testsupport::stayOnCurrentProcessor();
  testsupport::buildDataSets();
  int cycles = 20;
  std::vector<int> entries;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--cycles" && i + 1 < argc) cycles = std::atoi(argv[++i]);
    else entries.push_back(std::atoi(argv[i]));
  }
  const char* A[50];
  for (int i = 0; i < 50; ++i) A[i] = SubBench1StringArray[i].ref();
  std::vector<std::vector<std::vector<std::uint64_t>>> t(entries.size());
  for (int c = 0; c < cycles; ++c)
    for (std::size_t e = 0; e < entries.size(); ++e) {
      CompareStrFunction = candidates::candidateTable()[entries[e]].function;
      std::vector<std::uint64_t> s(kSlices);
      rerun(A, s.data());
      t[e].push_back(s);
    }
  for (std::size_t e = 0; e < entries.size(); ++e) {
    std::vector<std::uint64_t> best(kSlices, UINT64_MAX);
    for (auto& s : t[e])
      for (int k = 0; k < kSlices; ++k) best[k] = std::min(best[k], s[k]);
    std::printf("%s\n", candidates::candidateTable()[entries[e]].shownName);
    for (auto& s : t[e]) {
      std::uint64_t total = 0, bestTotal = 0;
      for (int k = 0; k < kSlices; ++k) total += s[k], bestTotal += best[k];
      std::printf("  %.3f |", double(total) / double(bestTotal));
      for (int k = 0; k < kSlices; ++k) std::printf(" %.2f", double(s[k]) / double(best[k]));
      std::printf("\n");
    }
  }
  return 0;
}
