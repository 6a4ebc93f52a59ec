// The name a mistyped one was meant to be, for the option parsers of both
// programs: "--round" is near "--rounds", "--v" near nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A name the typed word begins (two characters at least), else the one
// fewest slips away (an adjacent swap counts as one) with at most two slips
// and fewer than half the longer word; empty when none is near.
std::string nearestName(std::string_view typed, const std::vector<std::string_view>& names);

}  // namespace platform
