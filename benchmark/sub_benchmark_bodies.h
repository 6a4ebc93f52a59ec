// The bodies of the three timed sub-benchmarks, written once for the two
// ways they are timed: five reruns back to back (SubBenchmark1, 2, 3) and
// one rerun per sweep of an interleaved run. Included by those two units
// only; each inlines the bodies with its number of reruns.
#pragma once

#include <array>
#include <csignal>
#include <string>
#include <vector>

#include "benchmark/data_sets.h"
#include "benchmark/result_sink.h"
#include "figures/score.h"
#include "benchmark/sub_benchmarks.h"
#include "benchmark/timed_reruns.h"
#include "candidates/CompareStr.h"
#include "platform/byte_string.h"
#include "platform/exception.h"
#include "platform/fault_guard.h"
#include "platform/x87_control.h"

// Internal linkage, as if written in each of the two units: the compiler then
// treats the helpers as private to each unit, and the five-rerun functions
// compile to the instructions they would have alone: sharing the helpers
// with the interleaved schedule must not change what is timed. The bodies
// are always inlined for the same reason.
namespace benchmark::detail {
namespace {

using benchmark::BenchmarkResultSink;
using benchmark::benchmarkResultSink;
using figures::weightedScore;

// The timed loops read the raw references from a local array filled before
// the first counter reading. Its address never escapes, so the compiler knows
// the candidate cannot change it and each read is one indexed load. Read
// through the global vector instead, every call (opaque to the compiler)
// would force a reload of the vector's data pointer. The array is on the
// stack: a processor fault unwinds past this frame without destructors, and
// nothing on the heap may depend on them.
template <std::uint32_t N>
std::array<const char*, N> referencesOf(const std::vector<platform::ByteString>& dataSet) {
  if (dataSet.size() != N) throw platform::Exception("Benchmark data sets not built");
  std::array<const char*, N> references;
  for (std::uint32_t i = 0; i < N; ++i) references[i] = dataSet[i].ref();
  return references;
}

// The reference of entry i, loaded from the array at this very place. The
// compiler would otherwise keep a reference it loaded for the first call
// until the second, and with the candidate's call clobbering every scratch
// register it has to park it on the stack and read it back: a store and a
// load per pair of calls that a plain loop over the array does not pay.
template <std::size_t N>
inline const char* reload(const std::array<const char*, N>& A, std::uint32_t i) {
  return static_cast<const char* const volatile*>(A.data())[i];
}

void checkFrequency() {
  // Without a frequency there is no time to score; refuse before the
  // candidate runs rather than divide by zero afterwards.
  if (lpFrequency <= 0) throw platform::Exception("QueryPerformanceFrequency failed");
}

// Shows the last results and hands the score arithmetic a clean x87 unit. A
// candidate that left the register stack full (MMX without EMMS) would make
// the window's own code fault wherever it next touches the unit, and the
// score arithmetic fault or not depending on how the build compiled what
// ran in between; its sub-benchmark fails here instead, as the arithmetic
// on the full stack would, in every build.
void reportLastResults(std::int32_t J1, std::int32_t J2, std::int32_t J3) {
  const bool stackLeftFull = platform::x87RegisterStackFull();
  platform::restoreCleanX87State();
  if (BenchmarkResultSink* sink = benchmarkResultSink()) {
    sink->setJ1Text(std::to_string(J1));
    sink->setJ2Text(std::to_string(J2));
    sink->setJ3Text(std::to_string(J3));
  }
  if (stackLeftFull) throw platform::ProcessorFault(SIGFPE, nullptr);
}

// SubBenchmark1 timing Reruns reruns.
[[gnu::always_inline]] inline std::uint32_t subBenchmark1(std::uint32_t Reruns) {
  checkFrequency();
  const auto A = referencesOf<SUBBENCH1STRARRAYSIZE>(SubBench1StringArray);
  std::int32_t J1 = 0, J2 = 0;
  const std::int32_t J3 = 0;
  // The inner bound stops one short of the outer one: entry 49 is compared
  // with 1..48 in both orders but never with itself.
  const std::int64_t TicksMin = fastestRerun([&] {
    for (std::uint32_t I1 = 1; I1 <= SUBBENCH1STRARRAYSIZE - 1; ++I1)
      for (std::uint32_t I2 = 1; I2 <= SUBBENCH1STRARRAYSIZE - 2; ++I2) {
        J1 = CompareStrFunction(A[I1], reload(A, I2));
        J2 = CompareStrFunction(reload(A, I2), A[I1]);
      }
  }, Reruns);
  reportLastResults(J1, J2, J3);
  return weightedScore(TicksMin, lpFrequency, SUBBENCH1WEIGTH);
}

// SubBenchmark2 timing Reruns reruns.
[[gnu::always_inline]] inline std::uint32_t subBenchmark2(std::uint32_t Reruns) {
  checkFrequency();
  const auto A = referencesOf<SUBBENCH2STRARRAYSIZE>(SubBench2StringArray);
  // Every result is stored, as in the other two: the compiler would keep the
  // second result of a pass in a register and store only the last one.
  volatile std::int32_t J1 = 0, J2 = 0;
  const std::int32_t J3 = 0;
  // Neighbours: the shorter string is a prefix of the longer, so the work is
  // scanning equal bytes and the lengths decide.
  const std::int64_t TicksMin = fastestRerun([&] {
    for (std::uint32_t I2 = 1; I2 <= SUBBENCH2STRARRAYSIZE - 2; ++I2) {
      J1 = CompareStrFunction(reload(A, I2), reload(A, I2 + 1));
      J2 = CompareStrFunction(reload(A, I2 + 1), reload(A, I2));
    }
  }, Reruns);
  reportLastResults(J1, J2, J3);
  return weightedScore(TicksMin, lpFrequency, SUBBENCH2WEIGTH);
}

// SubBenchmark3 timing Reruns reruns.
[[gnu::always_inline]] inline std::uint32_t subBenchmark3(std::uint32_t Reruns) {
  checkFrequency();
  const auto A = referencesOf<SUBBENCH3STRARRAYSIZE>(SubBench3StringArray);
  std::int32_t J1 = 0, J2 = 0;
  const std::int32_t J3 = 0;
  // Every pair of 1..75 including equal indexes: one reference twice, and
  // the repeated names give equal texts under different references.
  const std::int64_t TicksMin = fastestRerun([&] {
    for (std::uint32_t I1 = 1; I1 <= SUBBENCH3STRARRAYSIZE - 1; ++I1)
      for (std::uint32_t I2 = 1; I2 <= SUBBENCH3STRARRAYSIZE - 1; ++I2) {
        J1 = CompareStrFunction(A[I1], reload(A, I2));
        J2 = CompareStrFunction(reload(A, I2), A[I1]);
      }
  }, Reruns);
  reportLastResults(J1, J2, J3);
  return weightedScore(TicksMin, lpFrequency, SUBBENCH3WEIGTH);
}

}  // namespace
}  // namespace benchmark::detail
