// What --version prints, one shape for every program of the tool, read from
// the running program's own version record.
#pragma once

#include <string>

namespace platform {

// "<program> <major.minor.release>\nbuild <build>\ncompiler <compiler>\n".
std::string programVersionText(const std::string& programName);

// The compiler that built the tool, such as "GCC-12.2.0".
std::string compilerName();

}  // namespace platform
