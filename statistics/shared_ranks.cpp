// Shared ranks from the separation of neighbours.
#include "statistics/shared_ranks.h"

namespace statistics {

// Ranks a sorted list in two passes: rankSortedFigures tests each figure against the one above it,
// and sharedRanks turns those flags into positions.
std::vector<SharedRank> sharedRanks(const std::vector<bool>& separatedFromPrevious) {
  std::vector<SharedRank> ranks(separatedFromPrevious.size());
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    if (i == 0 || separatedFromPrevious[i]) {
      ranks[i].rank = static_cast<int>(i) + 1;
    } else {
      ranks[i].rank = ranks[i - 1].rank;
      // Marks the row above too, so the first of a group also shows as shared: flags false, true,
      // false, true give 1, 2=, 2=, 4.
      ranks[i].shared = ranks[i - 1].shared = true;
    }
  }
  return ranks;
}

std::string rankText(const SharedRank& rank) {
  return std::to_string(rank.rank) + (rank.shared ? "=" : "");
}

RankedTable rankSortedFigures(const std::vector<const Resampled*>& figures, double confidence) {
  RankedTable table;
  table.separatedFromPrevious.assign(figures.size(), false);
  for (std::size_t i = 1; i < figures.size(); ++i) {
    // The null checks must come before the dereferences.
    const bool apart = figures[i - 1] && figures[i] && separated(*figures[i - 1], *figures[i], confidence);
    table.separatedFromPrevious[i] = apart;
    if (apart) ++table.separatedPairs;
  }
  table.ranks = sharedRanks(table.separatedFromPrevious);
  return table;
}

}  // namespace statistics
