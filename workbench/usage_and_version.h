// The texts --help and --version print.
#pragma once

#include <string>

namespace workbench {

// Each ends in a line feed.
std::string usageText(const std::string& programName);
std::string versionText();

}  // namespace workbench
