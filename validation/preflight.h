// Before a loaded routine's first timing: the timed loop keeps its own state
// in the registers a candidate must preserve and carries no guard per call,
// so the routine is first called once on every pair the timing will hand it,
// each call through the register check, under the fault guard and a time
// limit. A routine that fails here gets the "9999" line without being timed.
#pragma once

#include <string>

namespace validation {

// Generous: one pass over all pairs takes well under a millisecond for the
// built-in entries.
inline constexpr unsigned kPreflightTimeLimitMilliseconds = 5000;

struct PreflightOutcome {
  bool passed = false;
  std::string reason;  // why it failed, for the run record; empty when passed
};

// Calls CompareStrFunction on benchmark::timedPairs() with EBX, ESI and EDI
// live across every call, checks them and the direction flag after each call
// and the x87 register stack after the last; a fault or the time limit
// stops it. Leaves a clean x87 unit and a clear direction flag. Never throws
// for what the routine does; the data sets must be built.
PreflightOutcome preflightCandidate(unsigned timeLimitMilliseconds = kPreflightTimeLimitMilliseconds);

}  // namespace validation
