// The measurement the three sub-benchmarks share: MAXRERUNS reruns of
// MAXNOOFRUNS passes (one rerun in an interleaved sweep), each rerun between
// two counter readings.
#pragma once

#include <cstdint>

#include "benchmark/sub_benchmarks.h"
#include "platform/exception.h"
#include "platform/performance_counter.h"

namespace benchmark::detail {

inline std::int64_t readCounter() {
  std::int64_t lpPerformanceCount;
  if (!platform::queryPerformanceCounter(lpPerformanceCount))
    throw platform::Exception("QueryPerformanceCounter failed");
  return lpPerformanceCount;
}

// Stores each rerun's ticks into TicksArray and returns the smallest, the
// first of equal ones. pass is inlined into the rerun loop, so nothing but
// the pass itself and the pass counter lies between the two readings.
// Reruns lies between 1 and MAXRERUNS.
template <class Pass>
inline std::int64_t fastestRerun(Pass&& pass, std::uint32_t Reruns = MAXRERUNS) {
  for (std::uint32_t RunNo = 1; RunNo <= Reruns; ++RunNo) {
    const std::int64_t StartCount = readCounter();
    for (std::uint32_t NoOfRuns = 1; NoOfRuns <= MAXNOOFRUNS; ++NoOfRuns) pass();
    const std::int64_t EndCount = readCounter();
    // A counter that jumped backwards wraps instead of being undefined.
    const auto Ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(EndCount) -
                                                 static_cast<std::uint64_t>(StartCount));
    if (Ticks <= 0) throw platform::Exception("Ticks overflow");
    TicksArray[RunNo - 1] = Ticks;
  }
  std::int64_t TicksMin = TicksArray[0];
  for (std::uint32_t RunNo = 1; RunNo <= Reruns - 1; ++RunNo)
    if (TicksArray[RunNo] < TicksMin) TicksMin = TicksArray[RunNo];
  return TicksMin;
}

}  // namespace benchmark::detail
