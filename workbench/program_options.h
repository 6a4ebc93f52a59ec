// Everything the command line can ask for: the switches C, B and V under
// their own rule, and the long options --rounds, --help and --version.
#pragma once

#include <string>
#include <vector>

#include "workbench/command_line.h"

namespace workbench {

inline constexpr int kMinRounds = 1;
inline constexpr int kMaxRounds = 20;

// Exit code of a command line that cannot be run.
inline constexpr int kUsageErrorExitCode = 2;

struct ProgramOptions {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  Switches switches;
  int rounds = 1;            // rounds of "Benchmark All" under B
  std::string usageError;    // Action::UsageError: one line saying what is wrong
};

// Reads the parameters after the program's path. The long options take one
// or two dashes; --rounds takes its value as the next parameter or after
// "=". Parameters that are neither switches nor these options are ignored,
// as they always were. --help wins over --version, both over running.
ProgramOptions parseProgramOptions(const std::vector<std::string>& parameters);

// The text --help prints and the one --version prints, each ending in a
// line feed.
std::string usageText(const std::string& programName);
std::string versionText();

}  // namespace workbench
