// Ranks over a table sorted fastest first, shared where the data cannot tell
// neighbours apart.
//
// The rule: walk the table from the top; an entry starts a new rank when the
// data separates it from the entry just above it, and otherwise takes that
// entry's rank. A new rank is the entry's position (1-based), as in sports
// tables: 1, 2=, 2=, 4. Chains are joined: when A and B are not separated and
// B and C are not either, all three share A's rank, even if A and C are
// separated, because no line can be drawn between them that the data
// supports at both ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "statistics/bootstrap.h"

namespace statistics {

struct SharedRank {
  int rank = 0;
  // Another entry holds the same rank.
  bool shared = false;
};

// separatedFromPrevious[i]: the data separates entry i from entry i - 1
// (the first element is not read). One rank per entry.
std::vector<SharedRank> sharedRanks(const std::vector<bool>& separatedFromPrevious);

// "3", or "3=" when shared.
std::string rankText(const SharedRank& rank);

struct RankedTable {
  std::vector<bool> separatedFromPrevious;
  std::vector<SharedRank> ranks;
  // Neighbouring pairs the data separates, of figures.size() - 1.
  std::size_t separatedPairs = 0;
};

// Ranks figures given in the table's sorted order. A null figure (an entry
// without an interval) is separated from neither neighbour.
RankedTable rankSortedFigures(const std::vector<const Resampled*>& figures,
                              double confidence = kConfidence);

}  // namespace statistics
