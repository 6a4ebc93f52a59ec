// The system counter: CLOCK_MONOTONIC in nanoseconds.
#include "platform/performance_counter.h"

#include <ctime>

namespace platform {
namespace {

class MonotonicClockCounter final : public PerformanceCounter {
 public:
  bool read(std::int64_t& count) override {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
    // 2 s and 5 ns give 2000000005. The widening comes before the multiplication, because 3 s in
    // nanoseconds no longer fits a signed 32-bit number.
    count = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return true;
  }
  bool frequency(std::int64_t& countsPerSecond) override {
    timespec resolution{};
    // The resolution is not used: the call only checks that the clock can be asked, since read
    // fixes the unit at one nanosecond.
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return false;
    countsPerSecond = 1000000000;
    return true;
  }
};

}  // namespace

PerformanceCounter& detail::systemPerformanceCounter() {
  static constinit MonotonicClockCounter counter;
  return counter;
}

}  // namespace platform
