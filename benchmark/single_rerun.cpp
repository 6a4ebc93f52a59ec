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
// rejects fails here too; the engine scores the fastest of all reruns.
[[gnu::noipa]] std::uint32_t oneRerun1() { return benchmark::detail::subBenchmark1(kOneRerun); }
[[gnu::noipa]] std::uint32_t oneRerun2() { return benchmark::detail::subBenchmark2(kOneRerun); }
[[gnu::noipa]] std::uint32_t oneRerun3() { return benchmark::detail::subBenchmark3(kOneRerun); }

}  // namespace

namespace benchmark {

std::int64_t timeOneRerun(std::uint32_t subBenchmark) {
  switch (subBenchmark) {
    case 0:
      oneRerun1();
      break;
    case 1:
      oneRerun2();
      break;
    case 2:
      oneRerun3();
      break;
    default:
      throw platform::Exception("Invalid sub-benchmark number");
  }
  return TicksArray[0];
}

}  // namespace benchmark
