// Runs the three sub-benchmarks of one candidate and formats its line.
#include "benchmark/benchmark_line.h"

#include "benchmark/benchmark_run.h"
#include "candidates/function_address.h"

namespace benchmark {

std::string benchmarkLine(const std::string& FunctionName) {
  const benchmark::BenchmarkRun run = benchmark::runBenchmark();
  return benchmark::benchmarkLineOf(FunctionName, candidates::functionAddressChar(CompareStrFunction), run);
}

}  // namespace benchmark
