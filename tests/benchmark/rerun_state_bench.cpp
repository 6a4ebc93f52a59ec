// Prints how often a rerun runs slow depending on what ran before it (asserts
// nothing, not registered with CTest). A cycle of steps, each "E:S" (one
// rerun of sub-benchmark S of candidate-table entry E, as a sweep times it
// without a warm-up), "E:S:w1" (the same after a warm-up: a whole rerun of
// the pair back to back with it, as a sweep times it) or "E:S:5" (the
// five-rerun path, all five reruns kept), is repeated; per step it prints the
// share of its reruns above 1.1 times the fastest of the same (entry,
// sub-benchmark) and their median ratio to it.
//
//   rerun_state_bench [--cycles N] [--warm-up] STEP...
//   rerun_state_bench --engine R,R... [--sweeps S] [--cycles N] ENTRY...
//
// --warm-up gives every one-rerun step the warm-up. The second form runs the
// sweep engine itself over the given entries, N times for each number R of
// warm-up reruns (0 or 1) in turn, and prints per R the share of slow reruns
// of each run, overall and per sub-benchmark.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "benchmark/interleaved_sweeps.h"
#include "candidates/candidate_table.h"
#include "platform/performance_counter.h"
#include "tests/benchmark/test_support.h"
#include "tests/support/processor_set.h"

namespace {

struct Step {
  std::uint32_t entry = 0, sub = 0, warmUp = 0;
  bool five = false;
  std::vector<std::int64_t> ticks;
};

}  // namespace

// The share of reruns above 1.1 times their pair's fastest: overall, then
// per sub-benchmark.
std::array<double, 4> slowShares(const benchmark::InterleavedRun& run, std::size_t entries) {
  const std::vector<figures::FastestTicks> fastest = figures::fastestTicksOf(run.reruns, entries, 0, run.sweeps);
  std::array<double, 4> slow{}, all{};
  for (const figures::Rerun& r : run.reruns) {
    const bool isSlow = static_cast<double>(r.ticks) > 1.1 * static_cast<double>(fastest[r.entry][r.subBenchmark]);
    slow[0] += isSlow, all[0] += 1;
    slow[r.subBenchmark + 1] += isSlow, all[r.subBenchmark + 1] += 1;
  }
  for (int k = 0; k < 4; ++k) slow[k] = 100.0 * slow[k] / all[k];
  return slow;
}

int engineRuns(int argc, char** argv) {
  std::vector<std::uint32_t> warmUps;
  std::vector<TCompareStrFunction> entries;
  std::uint32_t sweeps = 15;
  int cycles = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--engine" && i + 1 < argc) {
      for (const char* p = argv[++i]; *p;) {
        char* end = nullptr;
        warmUps.push_back(static_cast<std::uint32_t>(std::strtoul(p, &end, 10)));
        p = *end ? end + 1 : end;
      }
    } else if (a == "--sweeps" && i + 1 < argc) {
      sweeps = static_cast<std::uint32_t>(std::atoi(argv[++i]));
    } else if (a == "--cycles" && i + 1 < argc) {
      cycles = std::atoi(argv[++i]);
    } else {
      entries.push_back(candidates::candidateTable()[static_cast<std::size_t>(std::atoi(argv[i]))].function);
    }
  }
  for (int c = 0; c < cycles; ++c)
    for (std::uint32_t w : warmUps) {
      const benchmark::InterleavedRun run =
          benchmark::runInterleavedSweeps(entries, sweeps, 1000 + c, {}, benchmark::timeReruns, w);
      const std::array<double, 4> slow = slowShares(run, entries.size());
      std::printf("warm-up %4u: slow %5.1f %%  (sub-benchmarks %5.1f %5.1f %5.1f %%)\n", w, slow[0], slow[1], slow[2],
                  slow[3]);
    }
  return 0;
}

int main(int argc, char** argv) {
  testsupport::stayOnCurrentProcessor();
  testsupport::buildDataSets();
  if (!platform::queryPerformanceFrequency(lpFrequency)) return 1;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--engine") return engineRuns(argc, argv);
  int cycles = 20;
  std::uint32_t passes = 0;
  std::vector<Step> steps;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--cycles" && i + 1 < argc) {
      cycles = std::atoi(argv[++i]);
    } else if (a == "--warm-up") {
      passes = 1;
    } else {
      Step s;
      unsigned e = 0, sub = 0, five = 0, warm = 0;
      int n = std::sscanf(a.c_str(), "%u:%u:w%u", &e, &sub, &warm);
      if (n < 3) n = std::sscanf(a.c_str(), "%u:%u:%u", &e, &sub, &five);
      else warm = warm ? warm : 0, five = 0;
      if (n < 2 || e >= candidates::kCandidateCount || sub < 1 || sub > 3 || warm > 1) {
        std::fprintf(stderr, "bad step %s\n", a.c_str());
        return 2;
      }
      s.entry = e;
      s.sub = sub - 1;
      s.five = n == 3 && five == 5;
      s.warmUp = warm ? warm : passes;
      steps.push_back(s);
    }
  }
  std::uint32_t (*const fiveReruns[])() = {SubBenchmark1, SubBenchmark2, SubBenchmark3};
  for (int c = 0; c < cycles; ++c)
    for (Step& s : steps) {
      CompareStrFunction = candidates::candidateTable()[s.entry].function;
      if (s.five) {
        fiveReruns[s.sub]();
        s.ticks.insert(s.ticks.end(), TicksArray.begin(), TicksArray.end());
      } else {
        s.ticks.push_back(s.warmUp > 0 ? benchmark::timeReruns(s.sub, 2) : benchmark::timeOneRerun(s.sub));
      }
    }
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::int64_t> fastest;
  for (const Step& s : steps)
    for (std::int64_t t : s.ticks) {
      auto [it, fresh] = fastest.emplace(std::make_pair(s.entry, s.sub), t);
      if (!fresh) it->second = std::min(it->second, t);
    }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const double best = static_cast<double>(fastest[{s.entry, s.sub}]);
    std::printf("step %2zu %-28s sub %u%s w%-4u:", i, candidates::candidateTable()[s.entry].shownName, s.sub + 1,
                s.five ? " five" : "     ", s.warmUp);
    const std::size_t per = s.five ? MAXRERUNS : 1;
    for (std::size_t k = 0; k < per; ++k) {
      std::vector<double> r;
      for (std::size_t j = k; j < s.ticks.size(); j += per) r.push_back(static_cast<double>(s.ticks[j]) / best);
      std::sort(r.begin(), r.end());
      const auto slow = std::count_if(r.begin(), r.end(), [](double x) { return x > 1.1; });
      std::printf("  slow %3.0f%% med %.3f", 100.0 * static_cast<double>(slow) / static_cast<double>(r.size()),
                  r[r.size() / 2]);
    }
    std::printf("   (%.1f ms)\n", best * 1e3 / static_cast<double>(lpFrequency));
  }
  return 0;
}
