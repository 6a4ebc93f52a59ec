// One rerun of a sub-benchmark, as an interleaved sweep times it.
#include "benchmark/sub_benchmark_bodies.h"

namespace {

// The pass loops should compile to the instructions of the five-rerun path,
// so that the two schedules time the same work. Two things keep them close:
// one function per sub-benchmark, as there (compiled together, the three
// loops compete for registers), and a rerun count the compiler cannot see
// (the functions take it and are never inlined or specialised), so the
// rerun loop around the passes is not folded away (a loop of one known
// rerun frees registers and the passes get other instructions).
// interleaved_sweeps_bench prints the cost per call of both paths.
//
// The rerun's score is worked out as there, so a count the score arithmetic
// rejects fails here too; the engine scores the fastest of all reruns. With
// two reruns the first is the warm-up: back to back with the timed one in
// the same loop, with nothing but the two counter readings between them, as
// the five-rerun path's reruns follow each other.
[[gnu::noipa]] std::uint32_t reruns1(std::uint32_t Reruns) { return benchmark::detail::subBenchmark1(Reruns); }
[[gnu::noipa]] std::uint32_t reruns2(std::uint32_t Reruns) { return benchmark::detail::subBenchmark2(Reruns); }
[[gnu::noipa]] std::uint32_t reruns3(std::uint32_t Reruns) { return benchmark::detail::subBenchmark3(Reruns); }

}  // namespace

namespace benchmark {

std::int64_t timeReruns(std::uint32_t subBenchmark, std::uint32_t reruns) {
  if (reruns < 1 || reruns > MAXRERUNS) throw platform::Exception("Invalid number of reruns");
  switch (subBenchmark) {
    case 0:
      reruns1(reruns);
      break;
    case 1:
      reruns2(reruns);
      break;
    case 2:
      reruns3(reruns);
      break;
    default:
      throw platform::Exception("Invalid sub-benchmark number");
  }
  return TicksArray[reruns - 1];
}

std::int64_t timeOneRerun(std::uint32_t subBenchmark) { return timeReruns(subBenchmark, 1); }

}  // namespace benchmark
