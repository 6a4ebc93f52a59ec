// Ranks with their 95 % intervals over the resamples of one bootstrap: in
// each resample the figures are ranked again, and an entry's rank interval
// holds the middle 95 % of the ranks it got. Unlike a chain of shared
// ranks, the interval of an entry says only what the data says about it:
// two copies far apart never share a rank because of the entries between
// them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "statistics/bootstrap.h"

namespace statistics {

struct RankInterval {
  int rank = 0;  // the position by the estimate, 1 for the fastest
  int low = 0;   // 2.5th percentile of the resampled ranks
  int high = 0;  // 97.5th percentile
};

// One interval per figure; empty for a null figure, which takes no part.
// The figures come from one bootstrap (equal resample counts; throws
// std::invalid_argument otherwise). Ties in the estimate or in a resample
// go to the earlier figure of the list; a figure without a number in a
// resample counts as the slowest there. The interval always holds the
// rank itself.
std::vector<std::optional<RankInterval>> rankIntervals(const std::vector<const Resampled*>& figures,
                                                       double confidence = kConfidence);

// "3–7" (an en dash), or "4" where the interval is one rank.
std::string rankIntervalText(const RankInterval& rank);

// The percentile interval widened, where it has to be, to hold the
// estimate itself: a figure or a ratio is never shown outside its own
// interval, and no order by the estimates contradicts a ratio's interval.
std::optional<Interval> intervalHoldingEstimate(const Resampled& figure, double confidence = kConfidence);

}  // namespace statistics
