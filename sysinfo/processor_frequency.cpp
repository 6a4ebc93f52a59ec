// The time-stamp counter's rate, timed against the performance counter.
// Half a second of busy waiting first lets a processor that saves power
// reach its working clock; the quarter second after it is the measurement.
// Neither wait sleeps: a sleeping thread would let the clock drop again.
#include <cstdint>

#include "platform/os_error.h"
#include "platform/performance_counter.h"
#include "sysinfo/SystemInfoUnit.h"

namespace {

double FrequencyCPU = 0.0;
bool FrequencyCPUKnown = false;

std::int64_t readCounter() {
  std::int64_t count;
  platform::clearLastOsError();
  if (!platform::queryPerformanceCounter(count)) platform::raiseLastOsError();
  return count;
}

std::int64_t readFrequency() {
  std::int64_t countsPerSecond;
  platform::clearLastOsError();
  if (!platform::queryPerformanceFrequency(countsPerSecond)) platform::raiseLastOsError();
  return countsPerSecond;
}

}  // namespace

double CalculateFrequencyCPU() {
  if (FrequencyCPUKnown) return FrequencyCPU;
  const std::int64_t perfFreq = readFrequency();

  std::int64_t perfStart = readCounter();
  std::int64_t perfEnd = perfStart + perfFreq / 2;
  std::int64_t perfTemp;
  do perfTemp = readCounter();
  while (perfTemp < perfEnd);

  perfStart = readCounter();
  const std::int64_t tscStart = RdTsc();
  perfEnd = perfStart + perfFreq / 4;
  do perfTemp = readCounter();
  while (perfTemp < perfEnd);
  const std::int64_t tscEnd = RdTsc();

  // Divided by the count actually reached, which overshoots perfEnd by up to
  // one read, or by much more when the process was stopped or its virtual
  // machine paused inside the window. The product of ticks and counter rate
  // then no longer fits 64-bit integers (from about 3.5 s at 2.6 GHz against
  // a nanosecond counter), so it is formed in the x87 unit's 64-bit mantissa:
  // exact for every product that fits, and rounded to the same double as
  // the 64-bit product would be.
  const long double ticksTimesRate =
      static_cast<long double>(tscEnd - tscStart) * static_cast<long double>(perfFreq);
  FrequencyCPU = static_cast<double>(ticksTimesRate) / static_cast<double>(perfTemp - perfStart);
  FrequencyCPUKnown = true;
  return FrequencyCPU;
}

void ForgetFrequencyCPUForTesting() {
  FrequencyCPU = 0.0;
  FrequencyCPUKnown = false;
}
