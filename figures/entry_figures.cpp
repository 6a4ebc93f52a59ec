// An entry's figures from a run's reruns.
#include "figures/entry_figures.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "figures/spread.h"

namespace figures {

// Turns a run's timed reruns into what is reported for each entry and then for each algorithm.
// runFigures drives the run: it sizes the entries, fills in spread, scatter and the unstable mark,
// then lets rankEntries add medians, figures, intervals and ranks. Every vector in between is
// indexed by entry, with failed.size() as the entry count. One rule and one resample method serve
// both rankedFigures and rankEntries. The resamples a run leaves in RunFigures can be passed to
// algorithmRanks afterwards, with each algorithm given as a list of entry indices.
std::string confidenceText() { return std::to_string(std::lround(kConfidence * 100)) + " %"; }

statistics::FigureRule rankedByRule() { return {statistics::PartStatistic::HarrellDavis, 0.25}; }

statistics::ResampleMethod resampleMethod() { return {}; }

std::string rankedByName() { return statistics::figureRuleName(rankedByRule()); }

std::string rankedByText() { return "the Harrell-Davis 25th percentile of each sub-benchmark's reruns"; }

statistics::FigureBootstrap rankedFigures(const statistics::SweepParts& parts, std::uint32_t seed) {
  return statistics::bootstrapFigures(parts, rankedByRule(), seed, resampleMethod());
}

// Only the resampled part of the bootstrap is passed on; its plain estimates are dropped here, so
// a caller that wants those takes rankedFigures instead.
statistics::MedianBootstrap resampledFigures(const statistics::SweepParts& parts, std::uint32_t seed) {
  statistics::FigureBootstrap figures = rankedFigures(parts, seed);
  return statistics::MedianBootstrap{figures.seed, figures.resamples, std::move(figures.sweepCounts),
                                     std::move(figures.figures)};
}

statistics::MedianBootstrap resampledMedians(const statistics::SweepTotals& totals, std::uint32_t seed) {
  return statistics::bootstrapMedians(totals, seed);
}

std::optional<statistics::Interval> figureInterval(const statistics::Resampled& figure) {
  return statistics::intervalHoldingEstimate(figure, kConfidence);
}

// The result can be shorter than the list given, because an algorithm without a figure is left
// out. If algorithm 0 has none and algorithm 1 does, the first element holds algorithm 1, so
// callers must read the algorithm field and not the position.
std::vector<AlgorithmRank> algorithmRanks(const std::vector<std::optional<statistics::Resampled>>& resampled,
                                          const std::vector<std::vector<std::size_t>>& algorithms) {
  std::vector<std::optional<statistics::Resampled>> fastest(algorithms.size());
  for (std::size_t a = 0; a < algorithms.size(); ++a) {
    // These point into the caller's resampled vector. An index past its end or an entry without
    // resamples is skipped, and an algorithm left with no copies keeps an empty slot.
    std::vector<const statistics::Resampled*> copies;
    for (std::size_t e : algorithms[a])
      if (e < resampled.size() && resampled[e]) copies.push_back(&*resampled[e]);
    if (!copies.empty()) fastest[a] = statistics::fastestOf(copies);
  }
  // A null holds the place of an algorithm without a figure, so that ranks[a] still belongs to
  // algorithms[a]. The pointers go into fastest, which must not be resized from here on.
  std::vector<const statistics::Resampled*> figures;
  for (const auto& figure : fastest) figures.push_back(figure ? &*figure : nullptr);
  const auto ranks = statistics::rankIntervals(figures, kConfidence);
  std::vector<AlgorithmRank> ranked;
  for (std::size_t a = 0; a < ranks.size(); ++a)
    if (ranks[a]) ranked.push_back({a, *ranks[a]});
  // Stable, so algorithms with an equal rank stay in the order the caller listed them.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const AlgorithmRank& x, const AlgorithmRank& y) { return x.rank.rank < y.rank.rank; });
  return ranked;
}

namespace {

// Over several rounds: the spread of the round totals. Under interleaving a
// round is consecutive sweeps, each sub-benchmark scored from its fastest
// rerun there, so the figure means the same under both schedules.
std::vector<std::optional<double>> roundSpreads(const std::vector<Rerun>& reruns, const std::vector<bool>& failed,
                                                const RunShape& shape) {
  const std::size_t entryCount = failed.size();
  std::vector<std::optional<double>> spreads(entryCount);
  // One round has nothing to be compared with, so every spread stays empty.
  if (shape.rounds < 2) return spreads;
  std::vector<std::vector<double>> totals(entryCount);
  for (std::uint32_t round = 0; round < static_cast<std::uint32_t>(shape.rounds); ++round) {
    // The end is exclusive: with 5 sweeps per round, round 1 takes sweeps 5 to 9.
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
  // Ticks are pooled over all sweeps, whatever their round, but kept apart by sub-benchmark, whose
  // run times are not comparable with one another.
  for (const Rerun& r : reruns)
    if (r.entry < entryCount && r.subBenchmark < kSubBenchmarkCount) ticks[r.entry][r.subBenchmark].push_back(r.ticks);
  std::vector<std::optional<double>> scatters(entryCount);
  for (std::size_t e = 0; e < entryCount; ++e)
    if (!failed[e]) scatters[e] = rerunScatterPercent(ticks[e]);
  return scatters;
}

// The medians of the sweep totals, the figures ranked by, their intervals
// and the rank intervals, over the reruns of the entries that did not fail.
void rankEntries(const std::vector<Rerun>& reruns, const std::vector<bool>& failed, const RunShape& shape,
                 const std::function<std::uint32_t()>& bootstrapSeed, RunFigures& run) {
  const std::size_t entryCount = failed.size();
  statistics::SweepTotals totals = sweepTotalsOf(reruns, shape.sweeps, entryCount, shape.frequency);
  // Clearing failed entries here keeps them out of both the medians just below and the resampled
  // medians further down, which read the same totals.
  for (auto& sweep : totals)
    for (std::size_t e = 0; e < entryCount; ++e)
      if (failed[e]) sweep[e].reset();
  for (std::size_t e = 0; e < entryCount; ++e) {
    // Sweeps the entry did not complete are left out instead of counting as zero, which would pull
    // the median down.
    std::vector<double> present;
    for (const auto& sweep : totals)
      if (sweep[e]) present.push_back(*sweep[e]);
    run.entries[e].median = statistics::median(present);
  }
  // sweepPartsOf knows nothing of failures, so the failed entries' reruns are removed first. Entry
  // indices are not renumbered, and the parts still line up with run.entries.
  std::vector<Rerun> sound;
  for (const Rerun& r : reruns)
    if (r.entry < entryCount && !failed[r.entry]) sound.push_back(r);
  const statistics::SweepParts parts = sweepPartsOf(sound, shape.sweeps, entryCount, shape.frequency);
  const bool intervals = shape.sweeps >= statistics::kMinimumSweeps;
  // The seed is requested at most once, and not at all with too few sweeps; the 0 then goes with a
  // resample count of 0.
  const std::uint32_t seed = intervals ? bootstrapSeed() : 0;
  statistics::FigureBootstrap figures =
      statistics::bootstrapFigures(parts, rankedByRule(), seed, resampleMethod(), intervals ? statistics::kResamples : 0);
  // Estimates are read before the early return, so a short run still reports a median and a figure
  // for its entries, just without intervals or ranks.
  for (std::size_t e = 0; e < entryCount; ++e)
    if (!failed[e]) run.entries[e].figure = figures.estimates[e];
  if (!intervals) return;

  // Uses the same seed as the figures, so the single seed stored in the run accounts for both sets
  // of intervals.
  const statistics::MedianBootstrap medians = resampledMedians(totals, seed);
  std::vector<RankedItem> items;
  // Two views of the same figures: ranked has a slot for each entry, null where there is no
  // figure, while items holds only entries with one.
  std::vector<const statistics::Resampled*> ranked(entryCount, nullptr);
  for (std::size_t e = 0; e < entryCount; ++e) {
    if (medians.medians[e]) run.entries[e].interval = figureInterval(*medians.medians[e]);
    if (!figures.figures[e]) continue;
    run.entries[e].figureInterval = figureInterval(*figures.figures[e]);
    items.push_back({0, figures.figures[e]->estimate, &*figures.figures[e]});
    ranked[e] = &*figures.figures[e];
  }
  // With nothing to rank, the seed stays unset and the resample count 0, which tells readers that
  // no intervals were computed.
  if (items.empty()) return;
  run.bootstrapSeed = seed;
  run.resamples = figures.resamples;
  const auto ranks = statistics::rankIntervals(ranked, kConfidence);
  for (std::size_t e = 0; e < entryCount; ++e) run.entries[e].rank = ranks[e];
  // Only the pair counts are taken from this table; the entries' ranks come from rankIntervals
  // above. All items share group 0, so no group boundary affects the counts.
  const RankTable table = rankTable(items, kConfidence);
  run.separatedPairs = table.separatedPairs;
  run.neighbouringPairs = table.neighbouringPairs;
  // Must stay last: items and ranked point at these elements, and the moved-from vector is not to
  // be read again.
  run.resampled = std::move(figures.figures);
}

}  // namespace

RunFigures runFigures(const std::vector<Rerun>& reruns, const std::vector<bool>& failed, const RunShape& shape,
                      const std::function<std::uint32_t()>& bootstrapSeed) {
  RunFigures run;
  // Sized before anything else, because the loop below and rankEntries write to entries by index.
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
