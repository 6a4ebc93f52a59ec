// Runs the sweeps, keeps every tick count and scores each entry from its
// fastest reruns.
#include "benchmark/interleaved_sweeps.h"

#include <exception>

#include "platform/fault_guard.h"
#include "statistics/sweep_order.h"

namespace benchmark {

namespace {

// Puts the selected candidate back however the run ends.
class RestoreSelectedCandidate {
 public:
  RestoreSelectedCandidate() : saved_(CompareStrFunction) {}
  // Also runs when a progress callback throws, so the global is restored during unwinding.
  ~RestoreSelectedCandidate() { CompareStrFunction = saved_; }
  RestoreSelectedCandidate(const RestoreSelectedCandidate&) = delete;
  RestoreSelectedCandidate& operator=(const RestoreSelectedCandidate&) = delete;

 private:
  TCompareStrFunction saved_;
};

// Rethrowing is how the stored exception gets its type back; anything not derived from
// std::exception has no message to read.
std::string messageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

InterleavedRun runInterleavedSweeps(const std::vector<TCompareStrFunction>& entries,
                                    std::uint32_t sweeps, std::uint32_t seed,
                                    const SweepProgress& progress, RerunTimer timer,
                                    std::uint32_t warmUpReruns) {
  const auto entryCount = static_cast<std::uint32_t>(entries.size());
  InterleavedRun run;
  run.seed = seed;
  run.sweeps = sweeps;
  run.failedInSweep.assign(entryCount, std::nullopt);
  run.errors.assign(entryCount, "");
  // Room for every rerun is reserved up front, so recording one does not reallocate between
  // timings. The cast widens the product before it can overflow 32 bits.
  run.reruns.reserve(static_cast<std::size_t>(sweeps) * entryCount * figures::kSubBenchmarkCount);

  const double pairs = static_cast<double>(sweeps) * entryCount * figures::kSubBenchmarkCount;
  std::size_t done = 0;
  {
    RestoreSelectedCandidate restore;
    for (std::uint32_t sweep = 0; sweep < sweeps; ++sweep) {
      for (const statistics::SweepPair& pair : statistics::sweepOrder(seed, sweep, entryCount, figures::kSubBenchmarkCount)) {
        ++done;
        // Pairs of a failed entry are skipped but still counted in done, so the share reaches 1
        // all the same.
        if (!run.failedInSweep[pair.entry]) {
          CompareStrFunction = entries[pair.entry];
          try {
            // The default asks for two reruns and gets the second one's ticks. timeReruns accepts
            // at most MAXRERUNS, so with it warmUpReruns may be at most 4.
            const std::int64_t ticks =
                platform::guarded([&] { return timer(pair.subBenchmark, 1 + warmUpReruns); });
            run.reruns.push_back({sweep, pair.entry, pair.subBenchmark, ticks});
          } catch (...) {
            run.failedInSweep[pair.entry] = sweep;
            run.errors[pair.entry] = messageOf(std::current_exception());
          }
        }
        // Stands outside the try block, so an exception from the callback is not booked as the
        // entry's failure.
        if (progress) progress(sweep + 1, static_cast<double>(done) / pairs);
      }
    }
  }

  const std::vector<figures::FastestTicks> fastest = figures::fastestTicksOf(run.reruns, entryCount, 0, sweeps);
  // A failed entry stays unscored even if earlier sweeps timed it; those reruns remain in
  // run.reruns. With no sweeps there is no fastest rerun to score.
  for (std::uint32_t e = 0; e < entryCount; ++e)
    run.results.push_back(run.failedInSweep[e] || sweeps == 0 ? BenchmarkRun{} : scoredFromFastest(fastest[e]));
  return run;
}

}  // namespace benchmark
