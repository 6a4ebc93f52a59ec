// The three timed sub-benchmarks: each times MAXRERUNS reruns of MAXNOOFRUNS
// passes of comparisons over one data set through CompareStrFunction, and
// scores the fastest rerun. Smaller scores are faster.
#pragma once

#include <array>
#include <cstdint>

#include "figures/score.h"

inline constexpr std::uint32_t MAXNOOFRUNS = 5000;  // passes over the data set per rerun
inline constexpr std::uint32_t MAXRERUNS = 5;       // reruns per sub-benchmark

// Counts per second of the performance counter; the main window reads it at
// start-up. A sub-benchmark refuses to run while it is not positive.
extern std::int64_t lpFrequency;
// Tick counts of the reruns of the last sub-benchmark, one per rerun. A failed
// sub-benchmark leaves what its completed reruns stored.
extern std::array<std::int64_t, MAXRERUNS> TicksArray;

// Each returns its score and writes the candidate's last two results (J1, J2)
// and J3 = 0 to the installed BenchmarkResultSink. Raises platform::Exception
// "QueryPerformanceCounter failed" when the counter cannot be read and
// "Ticks overflow" when a rerun's count is not positive; an exception of the
// candidate passes through. Nothing reaches the sink on failure.
std::uint32_t SubBenchmark1();  // set 1: entries 1..49 against 1..48, both orders
std::uint32_t SubBenchmark2();  // set 2: each entry 1..254 against the next, both orders
std::uint32_t SubBenchmark3();  // set 3: entries 1..75 against 1..75, both orders

namespace benchmark {

// One rerun of sub-benchmark 0, 1 or 2 (SubBenchmark1, 2, 3) with the same
// timed loop, checks and results: its ticks, also left in TicksArray[0].
// Throws as they do, and "Invalid sub-benchmark number" for any other.
std::int64_t timeOneRerun(std::uint32_t subBenchmark);

// reruns reruns (1 to MAXRERUNS, else "Invalid number of reruns") of the
// same loop back to back, as one call: the last one's ticks, also left in
// TicksArray[reruns - 1]; the others are its warm-up.
std::int64_t timeReruns(std::uint32_t subBenchmark, std::uint32_t reruns);

}  // namespace benchmark
