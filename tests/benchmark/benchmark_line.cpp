// Runs the three sub-benchmarks of one candidate and formats its line.
#include "tests/benchmark/benchmark_line.h"

#include "benchmark/benchmark_run.h"
#include "candidates/function_address.h"
#include "reports/report_file_texts.h"

namespace testsupport {

std::string benchmarkLine(const std::string& FunctionName) {
  const benchmark::BenchmarkRun run = benchmark::runBenchmark();
  return reports::benchmarkLineText(FunctionName, candidates::functionAddressChar(CompareStrFunction),
                                    run.lineScores());
}

}  // namespace testsupport
