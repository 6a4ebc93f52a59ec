// Runs the three sub-benchmarks of one candidate and formats its line.
#include "benchmark/benchmark_line.h"

#include <cstdint>

#include "benchmark/sub_benchmarks.h"
#include "candidates/function_address.h"
#include "platform/fault_guard.h"

namespace benchmark {

std::string benchmarkLine(const std::string& FunctionName) {
  try {
    // One guard per sub-benchmark, never per call: the timed loop stays bare.
    const std::uint32_t SubBench1 = platform::guarded(SubBenchmark1);
    const std::uint32_t SubBench2 = platform::guarded(SubBenchmark2);
    const std::uint32_t SubBench3 = platform::guarded(SubBenchmark3);
    const std::uint32_t Bench = SubBench1 + SubBench2 + SubBench3;
    std::string line = FunctionName;
    line += '\t';
    line += candidates::functionAddressChar(CompareStrFunction);
    for (std::uint32_t value : {SubBench1, SubBench2, SubBench3, Bench}) {
      line += '\t';
      line += std::to_string(value);
    }
    return line;
  } catch (...) {
    // The candidate's failure is its result; the message is never shown.
    std::string line = FunctionName;
    line += '\t';
    line += candidates::functionAddressChar(CompareStrFunction);
    line += "\t9999\t9999\t9999\t9999";
    return line;
  }
}

}  // namespace benchmark
