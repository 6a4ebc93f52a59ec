// One rerun of a sub-benchmark, as an interleaved sweep times it.
#include "benchmark/sub_benchmark_bodies.h"

namespace benchmark {

std::int64_t timeOneRerun(std::uint32_t subBenchmark) {
  // The one rerun's score is worked out as the sub-benchmark always does, so
  // a count the score arithmetic rejects fails here too; the engine scores
  // the fastest of all reruns itself.
  switch (subBenchmark) {
    case 0:
      detail::subBenchmark1<1>();
      break;
    case 1:
      detail::subBenchmark2<1>();
      break;
    case 2:
      detail::subBenchmark3<1>();
      break;
    default:
      throw platform::Exception("Invalid sub-benchmark number");
  }
  return TicksArray[0];
}

}  // namespace benchmark
