// The user's regional date and time formats (LC_TIME), as report headers
// stamp each run.
#pragma once

#include <ctime>
#include <string>

namespace platform {

// The date in the locale's short date format (its D_FMT).
std::string shortDateText(std::time_t when);
// The time in the locale's long time format (its T_FMT, with seconds).
std::string longTimeText(std::time_t when);

}  // namespace platform
