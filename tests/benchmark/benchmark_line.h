// The benchmark line of the selected candidate, as the window's Benchmark
// forms it: its three sub-benchmark scores and their total, or "9999"
// throughout when anything fails. For the tests and benchmarks of the
// engine, which check the line the engine's figures give.
#pragma once

#include <string>

namespace testsupport {

// Runs SubBenchmark1, 2 and 3 in order on CompareStrFunction, each whole
// sub-benchmark under the processor-fault guard, and returns
//   FunctionName TAB digit TAB SubBench1 TAB SubBench2 TAB SubBench3 TAB Bench
// with Bench the sum modulo 2^32. Any exception (a fault in the candidate,
// a timer error, anything else) stops the run and gives
//   FunctionName TAB digit TAB 9999 TAB 9999 TAB 9999 TAB 9999.
// Never throws.
std::string benchmarkLine(const std::string& FunctionName);

}  // namespace testsupport
