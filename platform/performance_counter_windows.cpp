// The system counter: QueryPerformanceCounter and QueryPerformanceFrequency.
#include "platform/performance_counter.h"

#include <windows.h>

namespace platform {
namespace {

class WindowsPerformanceCounter final : public PerformanceCounter {
 public:
  bool read(std::int64_t& count) override {
    LARGE_INTEGER now;
    // A failed call leaves count as the caller had it.
    if (!QueryPerformanceCounter(&now)) return false;
    count = now.QuadPart;
    return true;
  }
  bool frequency(std::int64_t& countsPerSecond) override {
    LARGE_INTEGER perSecond;
    // A rate of zero or less counts as a failure, so a caller may divide by any rate it gets from
    // here.
    if (!QueryPerformanceFrequency(&perSecond) || perSecond.QuadPart <= 0) return false;
    countsPerSecond = perSecond.QuadPart;
    return true;
  }
};

}  // namespace

PerformanceCounter& detail::systemPerformanceCounter() {
  // Initialized at compile time, so it is ready even when another file's static initialization
  // asks for it.
  static constinit WindowsPerformanceCounter counter;
  return counter;
}

}  // namespace platform
