// The high-resolution performance counter the benchmark times with. Both
// operations can fail; callers turn a failure into their own error text.
#pragma once

#include <cstdint>

#include "platform/install_seam.h"

namespace platform {

class PerformanceCounter {
 public:
  virtual ~PerformanceCounter() = default;
  // Current count; false when the counter cannot be read.
  virtual bool read(std::int64_t& count) = 0;
  // Counts per second; false when it cannot be determined.
  virtual bool frequency(std::int64_t& countsPerSecond) = 0;
};

// The counter in use: the system's (its monotonic clock) unless a test
// installed its own.
PerformanceCounter& performanceCounter();
// Installs the counter (null: the system's) and returns the one it replaces.
// The caller keeps ownership and puts the previous one back before
// destroying it.
PerformanceCounter* installPerformanceCounter(PerformanceCounter* counter);

// Installs a counter for the lifetime of the object and puts back the
// previous one afterwards.
using ScopedPerformanceCounter = ScopedInstall<PerformanceCounter, installPerformanceCounter>;

namespace detail {
// The system's own counter, in the system's file.
PerformanceCounter& systemPerformanceCounter();
}  // namespace detail

inline bool queryPerformanceCounter(std::int64_t& count) {
  return performanceCounter().read(count);
}
inline bool queryPerformanceFrequency(std::int64_t& countsPerSecond) {
  return performanceCounter().frequency(countsPerSecond);
}

}  // namespace platform
