// How far a run's figures can be trusted: the spread of two figures, the
// spread of an entry's round totals, the scatter of its reruns, and the rule
// that calls an entry unstable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "figures/score.h"

namespace figures {

// The spread of two figures: |a - b| as a percentage of their mean. Empty
// when the mean is 0, where there is nothing to measure against: the window
// then raises its error, tiltyard-results shows n/a.
std::optional<double> spreadPercent(double a, double b);

// The spread of an entry's round totals: of the largest and the smallest.
// Empty for no totals or when both are 0.
std::optional<double> roundSpreadPercent(const std::vector<double>& roundTotals);

// The scatter of an entry's reruns: the largest (median - fastest) / fastest,
// in per cent, of the reruns of any of its sub-benchmarks (tick counts; the
// median of an even count is the mean of the middle two). Empty when a
// sub-benchmark has no reruns or a fastest is not positive.
std::optional<double> rerunScatterPercent(const std::array<std::vector<std::int64_t>, kSubBenchmarkCount>& reruns);

// Spreads above this are reported as unstable. On an idle machine two runs
// of the whole table differ entry by entry by about 1 % at the median and
// 2.5 to 3.5 % at the 90th percentile (best of two rounds against best of
// two: at most 5 %), and the reruns of one sub-benchmark lie within a few
// per cent of their fastest; a spread beyond 5 % is one a disturbance made,
// not the candidate. Neighbouring entries of a sorted table differ by about
// 1 % at the median, so such a spread can reorder most of it. On a loaded
// machine most entries pass it, which is the point: the figures of such a
// run cannot rank the candidates.
inline constexpr double kUnstableSpreadPercent = 5.0;

// The figure an entry's stability is judged by: over several rounds the
// spread of its round totals, in one round the scatter of its reruns.
std::optional<double> judgedSpread(int rounds, const std::optional<double>& roundSpread,
                                   const std::optional<double>& scatter);
// Unstable: it failed, its judged spread is missing or above the limit.
bool isUnstable(bool failed, const std::optional<double>& judged);

}  // namespace figures
