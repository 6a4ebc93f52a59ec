// The conditions of a measurement on Windows: no load average and no
// frequency governor there; the processors from the affinity masks and the
// process's age from its creation time.
#include "platform/machine_state.h"

#include <windows.h>

namespace platform {

std::optional<double> loadAverage() { return std::nullopt; }

int onlineProcessorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

int allowedProcessorCount() {
  DWORD_PTR processMask = 0, systemMask = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask))
    return onlineProcessorCount();
  int count = 0;
  for (; processMask; processMask &= processMask - 1) ++count;
  return count;
}

std::optional<std::string> frequencyGovernor() { return std::nullopt; }

double secondsSinceProcessStart() {
  FILETIME created, exited, kernel, user, now;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // Both in 100 ns units since 1601.
  const unsigned long long start = ticks(created), current = ticks(now);
  return current > start ? static_cast<double>(current - start) * 1e-7 : 0;
}

}  // namespace platform
