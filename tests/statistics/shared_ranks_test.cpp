// Shared ranks over a sorted table.
#include "statistics/shared_ranks.h"

#include <gtest/gtest.h>

namespace {

// Entry i of separatedFromPrevious speaks of the pair (i - 1, i); entry 0 has no predecessor and
// is false in each case. An "=" in ranks marks a shared rank.
struct RankCase {
  const char* name;
  std::vector<bool> separatedFromPrevious;
  std::vector<std::string> ranks;
};
void PrintTo(const RankCase& c, std::ostream* out) { *out << c.name; }

class SharedRanks : public testing::TestWithParam<RankCase> {};

TEST_P(SharedRanks, FollowTheSeparationOfNeighbours) {
  std::vector<std::string> texts;
  for (const auto& rank : statistics::sharedRanks(GetParam().separatedFromPrevious))
    texts.push_back(statistics::rankText(rank));
  EXPECT_EQ(texts, GetParam().ranks);
}

// In the middle tie, {false, true, false, true} opens new groups at entries 1 and 3. Entry 3 gets
// rank 4, its position, because the two entries sharing rank 2 use up rank 3 as well.
INSTANTIATE_TEST_SUITE_P(
    Tables, SharedRanks,
    testing::Values(RankCase{"all separated", {false, true, true}, {"1", "2", "3"}},
                    RankCase{"none separated", {false, false, false}, {"1=", "1=", "1="}},
                    RankCase{"a tie in the middle", {false, true, false, true}, {"1", "2=", "2=", "4"}},
                    // A chain of unseparated neighbours shares one rank.
                    RankCase{"chain", {false, false, false, true, false}, {"1=", "1=", "1=", "4=", "4="}},
                    RankCase{"one entry", {false}, {"1"}}, RankCase{"empty", {}, {}}),
    [](const testing::TestParamInfo<RankCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "one
      // entry" has to become "one_entry".
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(RankSortedFigures, CountsSeparatedPairsAndLeavesEntriesWithoutIntervalsUnseparated) {
  // Resample by resample, slow over fast gives 2.0, 2.1 and 1.9, all above 1. alsoSlow over slow
  // gives 1.05, 0.90 and 1.05, on both sides of 1, so that pair stays unseparated.
  const statistics::Resampled fast{1.0, {1.0, 1.0, 1.0}}, slow{2.0, {2.0, 2.1, 1.9}},
      alsoSlow{2.0, {2.1, 1.9, 2.0}};
  const auto table = statistics::rankSortedFigures({&fast, &slow, &alsoSlow, nullptr});
  EXPECT_EQ(table.separatedFromPrevious, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(table.separatedPairs, 1u);
  EXPECT_EQ(statistics::rankText(table.ranks[3]), "2=");
}

}  // namespace
