// The counter seam, the same on every system; the system's counter is in
// performance_counter_<system>.cpp.
#include "platform/performance_counter.h"

namespace platform {
namespace {
// Empty: the system's counter is in use.
constinit InstallSeam<PerformanceCounter> seam;
}  // namespace

PerformanceCounter& performanceCounter() {
  PerformanceCounter* installed = seam.installed();
  return installed ? *installed : detail::systemPerformanceCounter();
}

PerformanceCounter* installPerformanceCounter(PerformanceCounter* counter) {
  PerformanceCounter* previous = seam.install(counter);
  return previous ? previous : &detail::systemPerformanceCounter();
}

}  // namespace platform
