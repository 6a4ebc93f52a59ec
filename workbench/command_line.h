// Command-line switches: C deletes the old report files, B runs
// "Benchmark All" and ends, V runs "Validate All" and ends.
#pragma once

#include <string>
#include <vector>

namespace workbench {

struct Switches {
  bool C = false;
  bool B = false;
  bool V = false;
};

// A switch is a parameter of "-" or "/" followed by exactly its letter, in
// either case; any other parameter is ignored.
Switches parseSwitches(const std::vector<std::string>& parameters);

}  // namespace workbench
