// An entry's figures from a run's reruns.
#include "figures/entry_figures.h"

#include <array>
#include <cmath>

#include "figures/spread.h"

namespace figures {

std::string confidenceText() { return std::to_string(std::lround(kConfidence * 100)) + " %"; }

std::optional<double> rankedFigure(const std::vector<double>& sweepTotals) { return statistics::median(sweepTotals); }

statistics::MedianBootstrap resampledFigures(const statistics::SweepTotals& totals, std::uint32_t seed) {
  return statistics::bootstrapMedians(totals, seed);
}

std::optional<statistics::Interval> figureInterval(const statistics::Resampled& figure) {
  return statistics::percentileInterval(figure, kConfidence);
}

namespace {

// Over several rounds: the spread of the round totals. Under interleaving a
// round is consecutive sweeps, each sub-benchmark scored from its fastest
// rerun there, so the figure means the same under both schedules.
std::vector<std::optional<double>> roundSpreads(const std::vector<Rerun>& reruns, const std::vector<bool>& failed,
                                                const RunShape& shape) {
  const std::size_t entryCount = failed.size();
  std::vector<std::optional<double>> spreads(entryCount);
  if (shape.rounds < 2) return spreads;
  std::vector<std::vector<double>> totals(entryCount);
  for (std::uint32_t round = 0; round < static_cast<std::uint32_t>(shape.rounds); ++round) {
    const std::vector<FastestTicks> fastest =
        fastestTicksOf(reruns, entryCount, shape.sweepsPerRound * round, shape.sweepsPerRound * (round + 1));
    for (std::size_t e = 0; e < entryCount; ++e) {
      if (failed[e]) continue;
      // Added as the line adds them, modulo 2^32.
      if (const std::optional<SubScores> scores = scoresOfFastest(fastest[e], shape.frequency))
        totals[e].push_back(static_cast<std::uint32_t>((*scores)[0] + (*scores)[1] + (*scores)[2]));
    }
  }
  for (std::size_t e = 0; e < entryCount; ++e) spreads[e] = roundSpreadPercent(totals[e]);
  return spreads;
}

std::vector<std::optional<double>> rerunScatters(const std::vector<Rerun>& reruns, const std::vector<bool>& failed) {
  const std::size_t entryCount = failed.size();
  std::vector<std::array<std::vector<std::int64_t>, kSubBenchmarkCount>> ticks(entryCount);
  for (const Rerun& r : reruns)
    if (r.entry < entryCount && r.subBenchmark < kSubBenchmarkCount) ticks[r.entry][r.subBenchmark].push_back(r.ticks);
  std::vector<std::optional<double>> scatters(entryCount);
  for (std::size_t e = 0; e < entryCount; ++e)
    if (!failed[e]) scatters[e] = rerunScatterPercent(ticks[e]);
  return scatters;
}

// The figures, their intervals and the shared ranks, over the sweep totals
// of the entries that did not fail.
void rankEntries(const std::vector<Rerun>& reruns, const std::vector<bool>& failed, const RunShape& shape,
                 const std::function<std::uint32_t()>& bootstrapSeed, RunFigures& run) {
  const std::size_t entryCount = failed.size();
  statistics::SweepTotals totals = sweepTotalsOf(reruns, shape.sweeps, entryCount, shape.frequency);
  for (auto& sweep : totals)
    for (std::size_t e = 0; e < entryCount; ++e)
      if (failed[e]) sweep[e].reset();
  for (std::size_t e = 0; e < entryCount; ++e) {
    std::vector<double> present;
    for (const auto& sweep : totals)
      if (sweep[e]) present.push_back(*sweep[e]);
    run.entries[e].median = rankedFigure(present);
  }
  if (shape.sweeps < statistics::kMinimumSweeps) return;

  const std::uint32_t seed = bootstrapSeed();
  const statistics::MedianBootstrap bootstrap = resampledFigures(totals, seed);
  std::vector<RankedItem> items;
  std::vector<std::size_t> entryOf;
  for (std::size_t e = 0; e < entryCount; ++e)
    if (bootstrap.medians[e]) {
      run.entries[e].interval = figureInterval(*bootstrap.medians[e]);
      items.push_back({0, bootstrap.medians[e]->estimate, &*bootstrap.medians[e]});
      entryOf.push_back(e);
    }
  if (items.empty()) return;
  run.bootstrapSeed = seed;
  run.resamples = bootstrap.resamples;
  const RankTable table = rankTable(items, kConfidence);
  for (std::size_t i = 0; i < items.size(); ++i) run.entries[entryOf[i]].rank = table.ranks[i];
  run.separatedPairs = table.separatedPairs;
  run.neighbouringPairs = table.neighbouringPairs;
}

}  // namespace

RunFigures runFigures(const std::vector<Rerun>& reruns, const std::vector<bool>& failed, const RunShape& shape,
                      const std::function<std::uint32_t()>& bootstrapSeed) {
  RunFigures run;
  run.entries.assign(failed.size(), {});
  const std::vector<std::optional<double>> spreads = roundSpreads(reruns, failed, shape);
  const std::vector<std::optional<double>> scatters = rerunScatters(reruns, failed);
  for (std::size_t e = 0; e < failed.size(); ++e) {
    EntryFigures& figures = run.entries[e];
    figures.spreadPercent = spreads[e];
    figures.scatterPercent = scatters[e];
    figures.unstable = isUnstable(failed[e], judgedSpread(shape.rounds, spreads[e], scatters[e]));
  }
  rankEntries(reruns, failed, shape, bootstrapSeed, run);
  return run;
}

}  // namespace figures
