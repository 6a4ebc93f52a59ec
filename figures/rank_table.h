// The rank table: figures sorted fastest first and ranked, a rank shared
// where the data cannot tell neighbours apart. Every table the tool and
// tiltyard-results rank (entries of a run, algorithms of a machine,
// algorithms over machines) is made here.
//
// The rule: walk the sorted table from the top; an entry starts a new rank
// when the data separates it from the entry just above it, and otherwise
// takes that entry's rank. A new rank is the entry's position (1-based), as
// in sports tables: 1, 2=, 2=, 4. Chains are joined: when A and B are not
// separated and B and C are not either, all three share A's rank, even if A
// and C are separated, because no line can be drawn between them that the
// data supports at both ends. Where a neighbour has no resamples the data
// says nothing against the order, and the two rank by position.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "statistics/bootstrap.h"

namespace figures {

struct SharedRank {
  int rank = 0;
  // Another entry holds the same rank.
  bool shared = false;
};

// "3", or "3=" when shared.
std::string rankText(const SharedRank& rank);

struct RankedItem {
  // Items of a lower group come first whatever their figures, and a group
  // boundary always separates.
  int group = 0;
  // Smaller ranks first; an item without one comes after every other, in
  // any group, and gets no rank.
  std::optional<double> sortKey;
  // The figure's resamples, for the separation of neighbours; none: ranked
  // by position.
  const statistics::Resampled* resampled = nullptr;
};

struct RankTable {
  // The items' indices, sorted (ties keep the order given).
  std::vector<std::size_t> order;
  // By item index: its rank, empty for an item without a sort key.
  std::vector<std::optional<SharedRank>> ranks;
  // Of the ranked items, the neighbouring pairs the data separates, and how
  // many neighbouring pairs there are.
  std::size_t separatedPairs = 0, neighbouringPairs = 0;
};

RankTable rankTable(const std::vector<RankedItem>& items, double confidence = statistics::kConfidence);

}  // namespace figures
