// Turns the fastest rerun of a sub-benchmark into its score: the weighted
// time in seconds, rounded on the x87 unit under the process control word.
#pragma once

#include <cstdint>

namespace benchmark {

// Rounds under the control word in force (round to nearest, ties to even,
// in the process); a value outside the 64-bit range raises the x87
// invalid-operation fault right here.
std::int64_t roundUnderControlWord(long double value);

// TicksMin / frequency divided in 80 bits and kept as a double, times the
// weight in 80 bits, rounded, taken as unsigned 32-bit (larger values wrap).
// frequency must be positive.
std::uint32_t weightedScore(std::int64_t TicksMin, std::int64_t frequency, std::uint32_t weight);

}  // namespace benchmark
