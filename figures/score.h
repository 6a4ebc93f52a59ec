// The sub-benchmark weights and the score: the fastest rerun of a
// sub-benchmark, weighted, in seconds, rounded on the x87 unit under the
// process control word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The weights keep the names the contest's texts give them, WEIGTH included,
// so that a reader finds them under those names.
inline constexpr std::uint32_t SUBBENCH1WEIGTH = 1950;
inline constexpr std::uint32_t SUBBENCH2WEIGTH = 2350;
inline constexpr std::uint32_t SUBBENCH3WEIGTH = 950;

namespace figures {

// Sub-benchmarks are numbered from 0 (SubBenchmark1) to 2 (SubBenchmark3)
// in code; only the run record writes them from 1.
inline constexpr std::uint32_t kSubBenchmarkCount = 3;
inline constexpr std::array<std::uint32_t, kSubBenchmarkCount> kSubBenchmarkWeights{
    SUBBENCH1WEIGTH, SUBBENCH2WEIGTH, SUBBENCH3WEIGTH};

// Rounds under the control word in force (round to nearest, ties to even,
// in the process); a value outside the 64-bit range raises the x87
// invalid-operation fault right here.
std::int64_t roundUnderControlWord(long double value);

// TicksMin / frequency divided in 80 bits and kept as a double, times the
// weight in 80 bits, rounded, taken as unsigned 32-bit (larger values wrap).
// frequency must be positive.
std::uint32_t weightedScore(std::int64_t TicksMin, std::int64_t frequency, std::uint32_t weight);

using FastestTicks = std::array<std::int64_t, kSubBenchmarkCount>;
using SubScores = std::array<std::uint32_t, kSubBenchmarkCount>;

// The three scores of a line composed from the fastest rerun of each
// sub-benchmark, by the arithmetic above, under the processor-fault guard;
// empty when the arithmetic faults (a count no score accepts).
std::optional<SubScores> scoresOfFastest(const FastestTicks& fastest, std::int64_t frequency);

}  // namespace figures
