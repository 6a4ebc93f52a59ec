// A performance counter that advances by a fixed step at every read and can
// be told to fail, so a frequency measurement gives a known result at once.
#pragma once

#include <cstdint>

#include "platform/os_error.h"
#include "platform/performance_counter.h"

class SteppingCounter : public platform::PerformanceCounter {
 public:
  SteppingCounter(std::int64_t frequency, std::int64_t step) : frequency_(frequency), step_(step) {}
  bool read(std::int64_t& count) override {
    ++reads;
    if (failReads) {
      platform::setLastOsError(kReadErrorCode);
      return false;
    }
    now += step_;
    count = now;
    return true;
  }
  bool frequency(std::int64_t& countsPerSecond) override {
    if (failFrequency) return false;
    countsPerSecond = frequency_;
    return true;
  }
  // The error number a failing read leaves behind.
  static constexpr int kReadErrorCode = 5;
  std::int64_t now = 0;
  int reads = 0;
  bool failReads = false, failFrequency = false;

 private:
  std::int64_t frequency_, step_;
};
