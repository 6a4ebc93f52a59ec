// Runs the sweeps, keeps every tick count and scores each entry from its
// fastest reruns.
#include "benchmark/interleaved_sweeps.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

#include "platform/fault_guard.h"
#include "statistics/sweep_order.h"

namespace benchmark {

namespace {

// Puts the selected candidate back however the run ends.
class RestoreSelectedCandidate {
 public:
  RestoreSelectedCandidate() : saved_(CompareStrFunction) {}
  ~RestoreSelectedCandidate() { CompareStrFunction = saved_; }
  RestoreSelectedCandidate(const RestoreSelectedCandidate&) = delete;
  RestoreSelectedCandidate& operator=(const RestoreSelectedCandidate&) = delete;

 private:
  TCompareStrFunction saved_;
};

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
                                    std::uint32_t warmUpPasses) {
  const auto entryCount = static_cast<std::uint32_t>(entries.size());
  InterleavedRun run;
  run.seed = seed;
  run.sweeps = sweeps;
  run.failedInSweep.assign(entryCount, std::nullopt);
  run.errors.assign(entryCount, "");
  run.reruns.reserve(static_cast<std::size_t>(sweeps) * entryCount * kSubBenchmarkCount);

  const double pairs = static_cast<double>(sweeps) * entryCount * kSubBenchmarkCount;
  std::size_t done = 0;
  {
    RestoreSelectedCandidate restore;
    for (std::uint32_t sweep = 0; sweep < sweeps; ++sweep) {
      for (const statistics::SweepPair& pair : statistics::sweepOrder(seed, sweep, entryCount, kSubBenchmarkCount)) {
        ++done;
        if (!run.failedInSweep[pair.entry]) {
          CompareStrFunction = entries[pair.entry];
          try {
            // One guard for both, so nothing but the return from the warm-up
            // lies between it and the timed rerun.
            const std::int64_t ticks = platform::guarded([&] {
              if (warmUpPasses > 0) timer(pair.subBenchmark, warmUpPasses);
              return timer(pair.subBenchmark, MAXNOOFRUNS);
            });
            run.reruns.push_back({sweep, pair.entry, pair.subBenchmark, ticks});
          } catch (...) {
            run.failedInSweep[pair.entry] = sweep;
            run.errors[pair.entry] = messageOf(std::current_exception());
          }
        }
        if (progress) progress(sweep + 1, static_cast<double>(done) / pairs);
      }
    }
  }

  const std::vector<FastestTicks> fastest = fastestTicksOf(run.reruns, entryCount, 0, sweeps);
  for (std::uint32_t e = 0; e < entryCount; ++e)
    run.results.push_back(run.failedInSweep[e] || sweeps == 0 ? BenchmarkRun{} : scoredFromFastest(fastest[e]));
  return run;
}

std::vector<FastestTicks> fastestTicksOf(const std::vector<SweepRerun>& reruns, std::size_t entryCount,
                                         std::uint32_t firstSweep, std::uint32_t endSweep) {
  FastestTicks none;
  none.fill(std::numeric_limits<std::int64_t>::max());
  std::vector<FastestTicks> fastest(entryCount, none);
  for (const SweepRerun& r : reruns)
    if (r.sweep >= firstSweep && r.sweep < endSweep && r.entry < entryCount && r.subBenchmark < kSubBenchmarkCount)
      fastest[r.entry][r.subBenchmark] = std::min(fastest[r.entry][r.subBenchmark], r.ticks);
  return fastest;
}

statistics::SweepTotals InterleavedRun::sweepTotals(std::int64_t frequency) const {
  return sweepTotalsOf(reruns, sweeps, results.size(), frequency);
}

statistics::SweepTotals sweepTotalsOf(const std::vector<SweepRerun>& reruns, std::uint32_t sweeps,
                                      std::size_t entryCount, std::int64_t frequency) {
  // Per sweep and entry: the sum so far and which sub-benchmarks it holds. A
  // sub-benchmark twice in one sweep (a damaged record) leaves no total.
  constexpr std::uint32_t kAll = (1u << kSubBenchmarkCount) - 1, kTwice = 1u << kSubBenchmarkCount;
  std::vector<std::vector<double>> sums(sweeps, std::vector<double>(entryCount, 0.0));
  std::vector<std::vector<std::uint32_t>> held(sweeps, std::vector<std::uint32_t>(entryCount, 0));
  for (const SweepRerun& r : reruns) {
    if (r.sweep >= sweeps || r.entry >= entryCount || r.subBenchmark >= kSubBenchmarkCount) continue;
    std::uint32_t& subs = held[r.sweep][r.entry];
    if (subs & (1u << r.subBenchmark)) subs |= kTwice;
    subs |= 1u << r.subBenchmark;
    sums[r.sweep][r.entry] += static_cast<double>(kSubBenchmarkWeights[r.subBenchmark]) *
                              static_cast<double>(r.ticks) / static_cast<double>(frequency);
  }
  statistics::SweepTotals totals(sweeps, std::vector<std::optional<double>>(entryCount));
  for (std::uint32_t s = 0; s < sweeps; ++s)
    for (std::size_t e = 0; e < entryCount; ++e)
      if (held[s][e] == kAll) totals[s][e] = sums[s][e];
  return totals;
}

}  // namespace benchmark
