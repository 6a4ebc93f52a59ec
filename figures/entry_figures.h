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

namespace figures {

// The level of every interval the tool shows, and its text: "95 %".
inline constexpr double kConfidence = statistics::kConfidence;
std::string confidenceText();

// The figure an entry is ranked by: the median of its sweep totals; empty
// for none. This and resampledFigures are the one place the estimator is
// chosen.
std::optional<double> rankedFigure(const std::vector<double>& sweepTotals);
// Every entry's figure resampled from its sweep totals (the same drawn
// sweeps for every entry, so entries stay paired), below
// statistics::kMinimumSweeps with no resamples.
statistics::MedianBootstrap resampledFigures(const statistics::SweepTotals& totals, std::uint32_t seed);
// A resampled figure's interval at kConfidence.
std::optional<statistics::Interval> figureInterval(const statistics::Resampled& figure);

// What the reruns say of one entry.
struct EntryFigures {
  std::optional<double> median;                  // the figure ranked by; none when it failed
  std::optional<statistics::Interval> interval;  // of the figure, from enough sweeps
  std::optional<SharedRank> rank;                // where intervals exist, among the scored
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
  // Of the ranked entries in their sorted order, the neighbouring pairs the
  // data separates, and how many pairs there are.
  std::size_t separatedPairs = 0, neighbouringPairs = 0;
};

// The figures of every entry (failed[e]: entry e failed, its reruns count
// for nothing). bootstrapSeed is asked only when there are enough sweeps
// for intervals.
RunFigures runFigures(const std::vector<Rerun>& reruns, const std::vector<bool>& failed, const RunShape& shape,
                      const std::function<std::uint32_t()>& bootstrapSeed);

}  // namespace figures
