// What the system says about the conditions a measurement runs under: the
// load, the processors this process may use, the frequency governor, and
// how long the process has been running.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The one-minute load average; empty when the system does not tell.
std::optional<double> loadAverage();

// Processors online, and those the calling thread may run on.
int onlineProcessorCount();
int allowedProcessorCount();

// The frequency governor of processor 0 (for instance "performance" or
// "powersave"); empty where the system shows none, as in most virtual
// machines.
std::optional<std::string> frequencyGovernor();

// Seconds since the kernel started this process (its start-up, the loading
// of its libraries included), at the kernel's clock-tick resolution.
double secondsSinceProcessStart();

}  // namespace platform
