// Sorting, ranking and separating a table of figures.
#include "figures/rank_table.h"

#include <algorithm>
#include <numeric>

namespace figures {

// Builds a rank table in two passes over indices, leaving the items where they are. A stable sort
// fixes the order, then one walk from the top compares each item only with the one directly above
// and either opens a new rank or extends that item's.
std::string rankText(const SharedRank& rank) {
  return std::to_string(rank.rank) + (rank.shared ? "=" : "");
}

RankTable rankTable(const std::vector<RankedItem>& items, double confidence) {
  RankTable table;
  table.order.resize(items.size());
  std::iota(table.order.begin(), table.order.end(), std::size_t{0});
  std::stable_sort(table.order.begin(), table.order.end(), [&](std::size_t a, std::size_t b) {
    const RankedItem &x = items[a], &y = items[b];
    // Puts items with a key first; two without one compare as equal and keep their given order.
    if (!x.sortKey || !y.sortKey) return x.sortKey.has_value() > y.sortKey.has_value();
    if (x.group != y.group) return x.group < y.group;
    return *x.sortKey < *y.sortKey;
  });
  table.ranks.assign(items.size(), std::nullopt);
  const RankedItem* above = nullptr;
  std::optional<SharedRank>* aboveRank = nullptr;
  for (std::size_t position = 0; position < table.order.size(); ++position) {
    const std::size_t index = table.order[position];
    const RankedItem& here = items[index];
    if (!here.sortKey) break;  // the unranked come last
    std::optional<SharedRank>& rank = table.ranks[index];
    // Stays true across groups or without resamples; such a pair is counted as neighbouring but
    // not as separated.
    bool apart = true;
    if (above) {
      ++table.neighbouringPairs;
      if (above->group == here.group && above->resampled && here.resampled) {
        apart = statistics::separated(*above->resampled, *here.resampled, confidence);
        if (apart) ++table.separatedPairs;
      }
    }
    if (apart) {
      rank = SharedRank{static_cast<int>(position) + 1, false};
    } else {
      // If position 2 is not separated from position 1, which has rank 2, both become 2=; a
      // separated item at position 3 then gets 4.
      rank = SharedRank{(*aboveRank)->rank, true};
      (*aboveRank)->shared = true;
    }
    above = &here;
    aboveRank = &rank;
  }
  return table;
}

}  // namespace figures
