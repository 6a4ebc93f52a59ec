// Algorithm against algorithm: how much faster A is than B, on one machine
// and over machines, with an interval at the tool's level and a verdict the
// interval supports; and the ranking of algorithms on one machine by the same rule.
//
// An algorithm's figure on a machine is the figure the tool ranks by of its
// fastest copy, the copy chosen again in every resample, so the luck of
// one copy's placement is part of the interval and not hidden by picking the
// winner once. Over machines the figure is the geometric mean of the
// machines' ratios, resampled from each machine's own resamples.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/rank_table.h"
#include "statistics/bootstrap.h"
#include "statistics/rank_intervals.h"

namespace figures {

using statistics::Interval;
using statistics::MedianBootstrap;
using statistics::Resampled;

enum class Verdict { Faster, Slower, NoDifferenceShown, TooFewSweeps };

// "faster", "slower", "no difference shown", or for too few sweeps
// "fewer than 9 sweeps: no verdict".
std::string verdictText(Verdict verdict);

struct Comparison {
  Verdict verdict = Verdict::TooFewSweeps;
  // B's figure over A's (above 1: A is faster), jointly resampled; empty
  // resamples for too few sweeps.
  Resampled speedRatio;
  // How much faster A is than B in per cent, (ratio - 1) x 100, and its
  // interval; empty for too few sweeps.
  std::optional<double> percentFaster;
  std::optional<Interval> percentInterval;
  // The machines the figure comes from (1 on one machine).
  std::size_t machines = 0;
};

// The fastest-copy figure of an algorithm whose copies are the given entries
// of the bootstrap; copies without an interval take no part. Empty when no
// copy has one.
std::optional<Resampled> algorithmFigure(const MedianBootstrap& machine,
                                         const std::vector<std::size_t>& copies);

// A against B on one machine. Too few sweeps when either has no figure.
Comparison compareAlgorithms(const MedianBootstrap& machine, const std::vector<std::size_t>& copiesA,
                             const std::vector<std::size_t>& copiesB);

// Over machines: the geometric mean of the machines' speed ratios, leaving
// out machines with too few sweeps (too few sweeps when none is left).
// Throws std::invalid_argument when the machines' resample counts differ.
Comparison compareOverMachines(const std::vector<Comparison>& machines);

struct RankedAlgorithm {
  std::size_t algorithm = 0;  // index into the list given
  std::optional<Resampled> figure;
  // The position by the figure and its interval over the resamples; empty
  // for an algorithm without a figure, which is listed last.
  std::optional<statistics::RankInterval> rank;
  // The interval of the next algorithm's figure over this one's, where both
  // have one: it shows whether the data separates the two.
  std::optional<Interval> nextRatio;
};

// The algorithms of one machine fastest first (by the figure's estimate,
// ties in list order), each with its rank interval.
std::vector<RankedAlgorithm> rankAlgorithms(const MedianBootstrap& machine,
                                            const std::vector<std::vector<std::size_t>>& algorithms,
                                            double confidence = statistics::kConfidence);

}  // namespace figures
