/*
 * Asks the C library, the scheduler, sysfs and procfs about the running conditions; the queries
 * share no state, and a failed system query yields an empty optional, a fallback count or 0.
 */
#include "platform/machine_state.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

std::optional<double> loadAverage() {
  double load[1];
  if (::getloadavg(load, 1) != 1) return std::nullopt;
  return load[0];
}

int onlineProcessorCount() {
  const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<int>(count) : 1;
}

int allowedProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Process id 0 means the calling thread.
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return onlineProcessorCount();
  return CPU_COUNT(&set);
}

std::optional<std::string> frequencyGovernor() {
  std::ifstream in("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor");
  std::string governor;
  if (!(in >> governor) || governor.empty()) return std::nullopt;
  return governor;
}

double secondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot;
  // the boot-time clock counts from the same moment.
  std::ifstream in("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Field 2, the program name in parentheses, may itself contain blanks or ')', so counting starts
  // after the last ')', at field 3.
  const std::size_t close = text.rfind(')');
  timespec now{};
  if (close == std::string::npos || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int number = 3; number <= 22 && fields >> field; ++number)
    if (number == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
  // With 100 ticks a second, a start at tick 250000 is 2500 s after boot; a clock reading of
  // 2503.5 s then gives 3.5.
  const double started = static_cast<double>(startTicks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  const double seconds = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started;
  return seconds > 0 ? seconds : 0;
}

}  // namespace platform
