// The rank table: sorted, ranked, a rank shared where neighbours are not
// separated.
#include "figures/rank_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using figures::RankedItem;
using statistics::Resampled;

std::vector<std::string> rankTexts(const figures::RankTable& table) {
  std::vector<std::string> texts;
  for (const std::size_t i : table.order)
    texts.push_back(table.ranks[i] ? figures::rankText(*table.ranks[i]) : "-");
  return texts;
}

struct RankCase {
  const char* name;
  // Separated from the entry above: its resamples all twice the above's;
  // otherwise the same resamples, whose ratio is 1 throughout.
  std::vector<bool> separatedFromPrevious;
  std::vector<std::string> ranks;
};
void PrintTo(const RankCase& c, std::ostream* out) { *out << c.name; }

class SharedRanks : public testing::TestWithParam<RankCase> {};

TEST_P(SharedRanks, FollowTheSeparationOfNeighbours) {
  const RankCase& c = GetParam();
  std::vector<Resampled> figures;
  double level = 1;
  for (std::size_t i = 0; i < c.separatedFromPrevious.size(); ++i) {
    if (i > 0 && c.separatedFromPrevious[i]) level *= 2;
    figures.push_back({level + 1e-6 * i, {level, level, level}});
  }
  // Given slowest first: the table sorts them.
  std::vector<RankedItem> items;
  for (std::size_t i = figures.size(); i-- > 0;) items.push_back({0, figures[i].estimate, &figures[i]});
  const figures::RankTable table = figures::rankTable(items);
  EXPECT_EQ(rankTexts(table), c.ranks);
  std::size_t separated = 0;
  for (std::size_t i = 1; i < c.separatedFromPrevious.size(); ++i) separated += c.separatedFromPrevious[i];
  EXPECT_EQ(table.separatedPairs, separated);
  EXPECT_EQ(table.neighbouringPairs, figures.empty() ? 0 : figures.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SharedRanks,
    testing::Values(RankCase{"all separated", {false, true, true}, {"1", "2", "3"}},
                    RankCase{"none separated", {false, false, false}, {"1=", "1=", "1="}},
                    RankCase{"a tie in the middle", {false, true, false, true}, {"1", "2=", "2=", "4"}},
                    RankCase{"a run of ties", {false, false, false, true, false}, {"1=", "1=", "1=", "4=", "4="}},
                    RankCase{"one entry", {false}, {"1"}}, RankCase{"empty", {}, {}}),
    [](const testing::TestParamInfo<RankCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(RankTable, JoinsAChainOfUnseparatedNeighboursEvenWhereItsEndsAreSeparated) {
  // B is not told from A nor C from B, but C from A is.
  const Resampled a{1.0, {1.0, 1.0}}, b{1.3, {0.8, 1.8}}, c{1.5, {1.5, 1.5}};
  ASSERT_TRUE(statistics::separated(a, c));
  const figures::RankTable table = figures::rankTable({{0, 1.5, &c}, {0, 1.0, &a}, {0, 1.3, &b}});
  EXPECT_EQ(table.order, (std::vector<std::size_t>{1, 2, 0}));
  EXPECT_EQ(rankTexts(table), (std::vector<std::string>{"1=", "1=", "1="}));
  EXPECT_EQ(table.separatedPairs, 0u);
}

TEST(RankTable, GroupsComeFirstAndWithoutResamplesNeighboursRankByPosition) {
  const Resampled same{2.0, {2.0, 2.0}};
  const figures::RankTable table = figures::rankTable({
      {1, 1.0, &same},             // a later group: after every item of group 0
      {0, 3.0, nullptr},           // no resamples: ranked by its position
      {0, 2.0, &same},             // not compared across the group boundary
      {0, std::nullopt, nullptr},  // nothing to rank it by: last, no rank
      {0, 3.0, nullptr},           // a tie keeps the order given
      {1, 2.0, &same},             // not told from the first of its group
  });
  EXPECT_EQ(table.order, (std::vector<std::size_t>{2, 1, 4, 0, 5, 3}));
  EXPECT_EQ(rankTexts(table), (std::vector<std::string>{"1", "2", "3", "4=", "4=", "-"}));
  EXPECT_EQ(table.neighbouringPairs, 4u);
  EXPECT_EQ(table.separatedPairs, 0u);
}

}  // namespace
