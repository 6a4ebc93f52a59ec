// One rerun of a sub-benchmark, as an interleaved sweep times it.
#include "benchmark/sub_benchmark_bodies.h"

namespace {

// The pass loops should compile to the instructions of the five-rerun path,
// so that the two schedules time the same work. Two things keep them close:
// one function per sub-benchmark, as there (compiled together, the three
// loops compete for registers), and a rerun count the compiler cannot see,
// so the rerun loop around the passes is not folded away (a loop of one
// known rerun frees registers and the passes get other instructions). With
// GCC 12 the loop of set 1 comes out identical, those of sets 2 and 3 differ
// by one register move or address computation; interleaved_sweeps_bench
// prints the cost per call of both paths.
const volatile std::uint32_t kOneRerun = 1;

// The rerun's score is worked out as there, so a count the score arithmetic
// rejects fails here too; the engine scores the fastest of all reruns. A
// warm-up runs the very same function with fewer passes: the predictors
// learn the candidate on the instructions the timed rerun then executes.
[[gnu::noipa]] std::uint32_t oneRerun1(std::uint32_t Passes) {
  return benchmark::detail::subBenchmark1(kOneRerun, Passes);
}
[[gnu::noipa]] std::uint32_t oneRerun2(std::uint32_t Passes) {
  return benchmark::detail::subBenchmark2(kOneRerun, Passes);
}
[[gnu::noipa]] std::uint32_t oneRerun3(std::uint32_t Passes) {
  return benchmark::detail::subBenchmark3(kOneRerun, Passes);
}

}  // namespace

namespace benchmark {

std::int64_t timeRerun(std::uint32_t subBenchmark, std::uint32_t passes) {
  if (passes < 1 || passes > MAXNOOFRUNS) throw platform::Exception("Invalid number of passes");
  switch (subBenchmark) {
    case 0:
      oneRerun1(passes);
      break;
    case 1:
      oneRerun2(passes);
      break;
    case 2:
      oneRerun3(passes);
      break;
    default:
      throw platform::Exception("Invalid sub-benchmark number");
  }
  return TicksArray[0];
}

std::int64_t timeOneRerun(std::uint32_t subBenchmark) { return timeRerun(subBenchmark, MAXNOOFRUNS); }

}  // namespace benchmark
