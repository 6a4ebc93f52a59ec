// The model over machines whose run records hold sweeps: ranks and
// geometric means from the figure ranked by with their intervals, rank
// intervals where the data cannot separate neighbours, and A against B.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "results/algorithm_verdict.h"
#include "results/comparison.h"
#include "statistics/random_generator.h"

namespace {

using results::Machine;
using results::Score;

const results::ContestNames kContest{"Base", {"Alg_A", "Alg_B", "Alg_C"}};

// Each sweep slows the whole machine by up to 40 %, as a drifting host
// does; each entry adds 1 % of its own noise. Alg_B_a's totals are Alg_A_a's
// to the last digit, and Alg_C is 20 % slower than Alg_A.
struct Planted {
  std::vector<std::string> names{"Base", "Alg_A_a", "Alg_A_b", "Alg_B_a", "Alg_C_a"};
  std::vector<double> levels{1000, 500, 520, 500, 600};
};

results::SweepSample plantedSweeps(std::uint32_t sweeps) {
  const Planted planted;
  results::SweepSample sample;
  sample.entries = planted.names;
  sample.sweeps = sweeps;
  sample.seed = 7;
  statistics::Pcg32 generator(42);
  for (std::uint32_t s = 0; s < sweeps; ++s) {
    const double slowdown = 1 + 0.4 * generator.unit();
    std::vector<std::optional<double>> row;
    for (std::size_t e = 0; e < planted.names.size(); ++e)
      row.push_back(planted.levels[e] * slowdown * (1 + 0.01 * generator.unit()));
    row[3] = row[1];
    // The reruns of the three sub-benchmarks: the total in fixed shares.
    std::vector<std::vector<std::optional<double>>> parts;
    for (const auto& total : row) parts.push_back({*total * 0.35, *total * 0.45, *total * 0.2});
    sample.totals.push_back(std::move(row));
    sample.parts.push_back(std::move(parts));
  }
  return sample;
}

void failEntry(results::SweepSample& sample, std::size_t entry) {
  for (auto& sweep : sample.totals) sweep[entry].reset();
  for (auto& sweep : sample.parts)
    for (auto& part : sweep[entry]) part.reset();
}

// The lines' best totals rank the other way round: where the sweeps speak,
// the figure ranked by ranks.
Machine machineWithLines(const std::string& name) {
  Machine m;
  m.name = name;
  auto line = [](std::uint32_t t) { return std::optional<results::Scores>({t / 2, t / 4, t - t / 2 - t / 4, t}); };
  m.addBlock({{"Base", line(1000)}, {"Alg_A_a", line(700)}, {"Alg_A_b", line(720)}, {"Alg_B_a", line(650)},
              {"Alg_C_a", line(300)}});
  return m;
}

std::map<std::string, std::string> ranksOf(const results::Table& table) {
  std::map<std::string, std::string> ranks;
  for (const results::Row& row : table.rows)
    ranks[row.algorithm] = statistics::rankIntervalText({row.rank, row.rankLow, row.rankHigh});
  return ranks;
}

TEST(SweepRanking, TheFigureRanksAndNeighboursTheDataCannotSeparateGetOneRankInterval) {
  std::vector<Machine> machines{machineWithLines("one")};
  machines[0].sweeps = plantedSweeps(15);
  const results::Table table = results::compare(machines, Score::Total, kContest);
  using Ranks = std::map<std::string, std::string>;
  // Alg_B's figures are Alg_A's in every resample: it ranks second by the
  // order of the table, and its interval reaches up to Alg_A's rank.
  EXPECT_EQ(ranksOf(table), (Ranks{{"Alg_A", "1"}, {"Alg_B", "1\u20132"}, {"Alg_C", "3"}, {"Base", "4"}}));
  for (const results::Row& row : table.rows) {
    ASSERT_TRUE(row.geometricMeanInterval) << row.algorithm;
    EXPECT_TRUE(row.geometricMeanInterval->contains(*row.geometricMean)) << row.algorithm;
    const results::Cell& cell = row.cells[0];
    ASSERT_TRUE(cell.machineRank && cell.relativeInterval && cell.figure) << row.algorithm;
    EXPECT_EQ(ranksOf(table)[row.algorithm], statistics::rankIntervalText(*cell.machineRank));
    EXPECT_TRUE(cell.relativeInterval->contains(*cell.relative)) << row.algorithm;
  }
  const results::Row& c = table.rows[2];
  ASSERT_EQ(c.algorithm, "Alg_C");
  // Relative speed from the figures: about 1000 / 600, not 1000 / 300 of the line.
  EXPECT_NEAR(*c.cells[0].relative, 1000.0 / 600, 0.02);
  EXPECT_EQ(c.cells[0].value, 300u);  // the line's best total still shows
  EXPECT_LT(c.cells[0].relativeInterval->high, 2.0);

  // The sub-benchmark tables keep the lines' ranks: sweeps total the three.
  const results::Table bySub = results::compare(machines, Score::Sub1, kContest);
  EXPECT_EQ(bySub.rows.front().algorithm, "Alg_C");
  EXPECT_FALSE(bySub.rows.front().geometricMeanInterval);
}

TEST(SweepRanking, WithoutIntervalsOnEveryMachineOfAMeanTheRanksStayOnePerPosition) {
  using Ranks = std::map<std::string, std::string>;
  const Ranks byLines{{"Alg_C", "1"}, {"Alg_B", "2"}, {"Alg_A", "3"}, {"Base", "4"}};
  std::vector<Machine> few{machineWithLines("one")};
  few[0].sweeps = plantedSweeps(8);
  EXPECT_EQ(ranksOf(results::compare(few, Score::Total, kContest)), byLines);
  EXPECT_FALSE(results::compare(few, Score::Total, kContest).rows[0].cells[0].machineRank);

  // One machine with sweeps, one without: the means hold a fixed part, so
  // no interval and a rank interval of one rank; the machine with sweeps
  // still ranks its own.
  std::vector<Machine> mixed{machineWithLines("one"), machineWithLines("two")};
  mixed[0].sweeps = plantedSweeps(15);
  const results::Table table = results::compare(mixed, Score::Total, kContest);
  for (const results::Row& row : table.rows) {
    EXPECT_EQ(row.rankLow, row.rank) << row.algorithm;
    EXPECT_EQ(row.rankHigh, row.rank) << row.algorithm;
    EXPECT_FALSE(row.geometricMeanInterval) << row.algorithm;
    EXPECT_TRUE(row.cells[0].machineRank) << row.algorithm;
    EXPECT_FALSE(row.cells[1].machineRank) << row.algorithm;
  }
}

TEST(SweepVerdict, PlantedDifferencesGiveTheirVerdictBothWaysAndIdenticalOnesNone) {
  std::vector<Machine> machines{machineWithLines("one"), machineWithLines("two"), machineWithLines("three"),
                                machineWithLines("four")};
  machines[0].sweeps = plantedSweeps(15);
  machines[1].sweeps = plantedSweeps(5);  // too few: left out of the whole
  machines[2].entries.erase("Alg_C_a");
  machines[3].sweeps = plantedSweeps(15);  // Alg_C failed while it was timed there
  failEntry(*machines[3].sweeps, 4);

  const results::AlgorithmVerdict aOverC = results::compareOnMachines(machines, "Alg_A", "Alg_C");
  ASSERT_EQ(aOverC.machines.size(), 4u);
  EXPECT_NE(results::renderVerdict(aOverC, machines).find("M4 four: no verdict: Alg_C has no sweep figure there"),
            std::string::npos)
      << results::renderVerdict(aOverC, machines);
  EXPECT_EQ(aOverC.machines[0].comparison.verdict, figures::Verdict::Faster);
  EXPECT_NEAR(*aOverC.machines[0].comparison.percentFaster, 20.0, 1.0);
  EXPECT_EQ(aOverC.machines[1].comparison.verdict, figures::Verdict::TooFewSweeps);
  EXPECT_FALSE(aOverC.machines[2].hasB);
  EXPECT_EQ(aOverC.overall.verdict, figures::Verdict::Faster);
  EXPECT_EQ(aOverC.overall.machines, 1u);
  EXPECT_EQ(results::verdictExitCode(aOverC.overall.verdict), 0);

  const results::AlgorithmVerdict cOverA = results::compareOnMachines(machines, "Alg_C", "Alg_A");
  EXPECT_EQ(cOverA.overall.verdict, figures::Verdict::Slower);
  EXPECT_NEAR(*cOverA.overall.percentFaster, -100.0 / 6, 1.0);  // 500 / 600 - 1
  EXPECT_EQ(results::verdictExitCode(cOverA.overall.verdict), 3);

  const results::AlgorithmVerdict same = results::compareOnMachines(machines, "Alg_A", "Alg_B");
  EXPECT_EQ(same.overall.verdict, figures::Verdict::NoDifferenceShown);
  EXPECT_EQ(results::verdictExitCode(same.overall.verdict), 4);

  machines[0].sweeps = plantedSweeps(8);
  const results::AlgorithmVerdict none = results::compareOnMachines(machines, "Alg_A", "Alg_C");
  EXPECT_EQ(none.overall.verdict, figures::Verdict::TooFewSweeps);
  EXPECT_EQ(results::verdictExitCode(none.overall.verdict), 4);
  EXPECT_NE(results::renderVerdict(none, machines).find("Over the machines: fewer than 9 sweeps: no verdict"),
            std::string::npos)
      << results::renderVerdict(none, machines);
}

}  // namespace
