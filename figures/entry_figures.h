// The figure an entry is ranked by and its interval, and everything a
// benchmark run's reruns say of each entry: the figure, its interval and
// rank, the spread of its rounds, the scatter of its reruns, whether it is
// unstable. The record, the end of a command-line run and tiltyard-results
// all take these from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "figures/rank_table.h"
#include "figures/reruns.h"
#include "statistics/bootstrap.h"
#include "statistics/figure_bootstrap.h"
#include "statistics/rank_intervals.h"

namespace figures {

// The level of every interval the tool shows, and its text: "95 %".
inline constexpr double kConfidence = statistics::kConfidence;
std::string confidenceText();

// The figure an entry is ranked by: for each sub-benchmark the
// Harrell-Davis estimate of the 25th percentile of its reruns in score
// units (every rerun weighted by a beta distribution around that
// percentile), added over the three. It lies near the fast level of the
// reruns, as the block's score does, without hanging on one lucky rerun or
// jumping with the count of slow ones; chosen by measurement (the README's
// table).
// This and resampleMethod are the one place the estimator is chosen.
statistics::FigureRule rankedByRule();
// How its resamples are drawn: whole sweeps, n of n, paired.
statistics::ResampleMethod resampleMethod();
// The record's `ranked_by`: "harrell-davis-0.25".
std::string rankedByName();
// In words, for the end of a run: "the Harrell-Davis 25th percentile of
// each sub-benchmark's reruns".
std::string rankedByText();
// Every entry's figure from its reruns (statistics::FigureBootstrap's
// estimates), resampled from enough sweeps with the same drawn sweeps for
// every entry, so entries stay paired.
statistics::FigureBootstrap rankedFigures(const statistics::SweepParts& parts, std::uint32_t seed);
// The same figures in the shape the verdicts and rank tables read: each
// entry's resampled figure, none below statistics::kMinimumSweeps.
statistics::MedianBootstrap resampledFigures(const statistics::SweepParts& parts, std::uint32_t seed);
// The median of the sweep totals and its resamples: the record's `median`
// and `interval`.
statistics::MedianBootstrap resampledMedians(const statistics::SweepTotals& totals, std::uint32_t seed);
// A resampled figure's interval at kConfidence, widened where it must be to
// hold the figure itself.
std::optional<statistics::Interval> figureInterval(const statistics::Resampled& figure);

// What the reruns say of one entry.
struct EntryFigures {
  std::optional<double> median;                  // of the sweep totals; none when it failed
  std::optional<statistics::Interval> interval;  // of the median, from enough sweeps
  std::optional<double> figure;                  // the figure ranked by; none when it failed
  std::optional<statistics::Interval> figureInterval;  // of the figure, from enough sweeps
  // The position by the figure and its interval, where intervals exist,
  // among the scored.
  std::optional<statistics::RankInterval> rank;
  std::optional<double> spreadPercent;           // between round totals, over several rounds
  std::optional<double> scatterPercent;          // between reruns of a sub-benchmark
  bool unstable = false;
};

// The shape of a benchmark run, as its reruns are read.
struct RunShape {
  int rounds = 1;
  std::uint32_t sweeps = 0;          // reruns of each sub-benchmark of each entry
  std::uint32_t sweepsPerRound = 5;  // consecutive sweeps that make one round
  std::int64_t frequency = 0;        // of the performance counter
};

struct RunFigures {
  std::vector<EntryFigures> entries;  // in entry order
  // Set when intervals were computed: the bootstrap's seed and size.
  std::optional<std::uint32_t> bootstrapSeed;
  std::uint32_t resamples = 0;
  // Per entry: the figure's resamples, none without an interval; the
  // algorithms' ranks at the end of a run are drawn from them.
  std::vector<std::optional<statistics::Resampled>> resampled;
  // Of the ranked entries in their sorted order, the neighbouring pairs the
  // data separates, and how many pairs there are.
  std::size_t separatedPairs = 0, neighbouringPairs = 0;
};

// The figures of every entry (failed[e]: entry e failed, its reruns count
// for nothing). bootstrapSeed is asked only when there are enough sweeps
// for intervals.
RunFigures runFigures(const std::vector<Rerun>& reruns, const std::vector<bool>& failed, const RunShape& shape,
                      const std::function<std::uint32_t()>& bootstrapSeed);

// An algorithm (its copies given by entry index) with its rank interval.
struct AlgorithmRank {
  std::size_t algorithm = 0;  // index into the list given
  statistics::RankInterval rank;
};
// The algorithms with a figure, fastest first, each its fastest copy's
// figure (the copy chosen again in every resample) ranked over the
// resamples of one run.
std::vector<AlgorithmRank> algorithmRanks(const std::vector<std::optional<statistics::Resampled>>& resampled,
                                          const std::vector<std::vector<std::size_t>>& algorithms);

}  // namespace figures
