// The three sub-benchmarks as the window and the single-round runs time
// them: five reruns back to back, scored from the fastest.
#include "benchmark/sub_benchmarks.h"

#include "benchmark/sub_benchmark_bodies.h"

std::int64_t lpFrequency = 0;
std::array<std::int64_t, MAXRERUNS> TicksArray{};

std::uint32_t SubBenchmark1() { return benchmark::detail::subBenchmark1(MAXRERUNS); }
std::uint32_t SubBenchmark2() { return benchmark::detail::subBenchmark2(MAXRERUNS); }
std::uint32_t SubBenchmark3() { return benchmark::detail::subBenchmark3(MAXRERUNS); }
