// Everything the command line can ask for, read once at the program's entry:
// the switches C, B and V under their own rule, and the long options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/reruns.h"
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
  int rounds = 1;                        // rounds of "Benchmark All" under B
  std::optional<figures::Schedule> schedule;  // under B; unset: the run's default
  std::optional<std::uint32_t> seed;     // under B; unset: chosen at random
  std::vector<std::string> candidateFiles;  // in the order given
  // Parameters that are neither switches nor options (nor the window
  // toolkit's own options and their values), in the order given.
  std::vector<std::string> ignored;
  bool anyParameters = false;            // the program was given parameters
  std::string usageError;                // Action::UsageError: one line saying what is wrong
};

// Reads the parameters after the program's path. The long options take one
// or two dashes and their value as the next parameter or after "=". A
// parameter that begins with "--" and is neither one of them nor an option
// of the window toolkit is a usage error; other parameters are ignored, as
// the switch rule has it. "/?" asks for help as --help does. --help wins over
// --version, both over running.
ProgramOptions parseProgramOptions(const std::vector<std::string>& parameters);

// The option nearest to a mistyped one ("round" -> "rounds"), without
// dashes; empty when none is near.
std::string nearestOption(const std::string& name);

}  // namespace workbench
