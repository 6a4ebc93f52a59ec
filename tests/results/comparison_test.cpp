// The comparison model on its own: best of blocks, marks, relative speed,
// geometric mean, ranks and the two spreads.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "results/comparison.h"
#include "results/report_texts.h"

namespace {

using results::Machine;
using results::Score;
using results::Scores;

using Block = std::vector<std::pair<std::string, std::optional<Scores>>>;

// The last part takes what the two integer divisions drop, so the three parts add up to the total:
// 275 splits into 137, 68 and 70.
Scores total(std::uint32_t value) { return {value / 2, value / 4, value - value / 2 - value / 4, value}; }

// Each inner list goes in through one addBlock call, so the order of the lists is the order of the
// blocks. A nullopt score stands for a 9999 line.
Machine machine(const std::string& name, const std::vector<Block>& blocks) {
  Machine m;
  m.name = name;
  for (const Block& block : blocks) m.addBlock(block);
  return m;
}

// rowStatus gets these labels by position: they must follow the order of the machines handed to
// compare.
const std::vector<std::string> kNames{"one", "two"};
// Old_1 is left out here on purpose of the ranking test, which expects its row to have inTable
// false.
const results::ContestNames kContest{"Base", {"Alg_A", "Alg_B", "Alg_C"}};

// Returns a reference into the table, so the table must outlive it. A name without a row throws,
// which ends the test instead of handing back something to dereference.
const results::Row& row(const results::Table& table, const std::string& algorithm) {
  for (const auto& r : table.rows)
    if (r.algorithm == algorithm) return r;
  throw std::runtime_error("no row " + algorithm);
}

TEST(Comparison, BlocksCombineAsCleanDoesAndA9999LineOnlyMarks) {
  const Machine m = machine("M", {{{"X_a", total(300)}, {"X_a", total(280)}, {"X_b", std::nullopt}},
                                  {{"X_a", total(290)}, {"X_b", total(250)}, {"Y_a", std::nullopt}}});
  // Two lists went in, so there are two blocks, however often a name repeats within one of them.
  EXPECT_EQ(m.blockCount, 2u);
  const auto& a = m.entries.at("X_a");
  EXPECT_EQ(a.best(Score::Total), 280u);
  EXPECT_FALSE(a.faulted);
  ASSERT_TRUE(a.blockSpread(Score::Total));
  // The blocks' own bests are compared, 280 and 290: a difference of 10 over their mean of 285.
  // The 300 repeated in block 1 plays no part.
  EXPECT_NEAR(*a.blockSpread(Score::Total), 100.0 * 10 / 285, 1e-12);
  const auto& b = m.entries.at("X_b");
  EXPECT_EQ(b.best(Score::Total), 250u);  // the 9999 line of block 1 does not win
  EXPECT_TRUE(b.faulted);
  EXPECT_FALSE(b.blockSpread(Score::Total));  // scored in one block only
  // The entry exists, since at() would throw otherwise, but a 9999 line alone gives it no best
  // figure.
  EXPECT_FALSE(m.entries.at("Y_a").best(Score::Total));
  // Sub-benchmarks take their own best.
  const Machine subs = machine("S", {{{"X_a", Scores{10, 50, 40, 100}}, {"X_a", Scores{20, 30, 49, 99}}}});
  EXPECT_EQ(subs.entries.at("X_a").best(Score::Sub1), 10u);
  EXPECT_EQ(subs.entries.at("X_a").best(Score::Sub2), 30u);
  // The best total is one line's own total, 99, and not the sum of the best parts, which would be
  // 10 + 30 + 40 = 80.
  EXPECT_EQ(subs.entries.at("X_a").best(Score::Total), 99u);
}

TEST(Comparison, RanksByTheGeometricMeanOfRelativeSpeedsAndMarkedOnesLast) {
  std::vector<Machine> machines;
  machines.push_back(machine("one", {{{"Base", total(1000)},
                                      {"Alg_A_a", total(500)}, {"Alg_A_b", total(550)},
                                      {"Alg_B_a", total(250)}, {"Alg_B_b", total(400)},
                                      {"Alg_C_a", total(400)}}}));
  // Machine two differs from one in its copies: Alg_A has a and c, Alg_B_b is a 9999 line, and
  // Old_1 is found here alone.
  machines.push_back(machine("two", {{{"Base", total(600)},
                                      {"Alg_A_a", total(200)}, {"Alg_A_c", total(240)},
                                      {"Alg_B_a", total(600)}, {"Alg_B_b", std::nullopt},
                                      {"Alg_C_a", total(300)}, {"Old_1_a", total(100)}}}));
  machines[0].failedValidation.insert("Alg_C_a");
  // This passes Alg_C_a as well, which the line before put among the failed. The status expected
  // below shows that a failure outweighs a pass.
  for (const auto& [name, figures] : machines[0].entries) machines[0].passedValidation.insert(name);
  const auto table = results::compare(machines, Score::Total, kContest);

  std::vector<std::string> order;
  // Name and rank are joined so that one comparison checks the order of the rows and their
  // numbering together.
  for (const auto& r : table.rows) order.push_back(r.algorithm + ":" + std::to_string(r.rank));
  // Alg_A: sqrt(2 * 3) = 2.449; Old_1: 6 on one machine; Base: 1; then the
  // marked ones: Alg_B sqrt(4 * 1) = 2 (9999 on two), Alg_C sqrt(2.5 * 2) (failed on one).
  EXPECT_EQ(order, (std::vector<std::string>{"Old_1:1", "Alg_A:2", "Base:3", "Alg_C:4", "Alg_B:5"}));

  const auto& a = row(table, "Alg_A");
  EXPECT_NEAR(*a.geometricMean, std::sqrt(2.0 * 3.0), 1e-12);
  EXPECT_EQ(a.cells[0].bestCopy, "Alg_A_a");
  EXPECT_NEAR(*a.cells[0].relative, 2.0, 1e-12);
  EXPECT_NEAR(*a.cells[0].alignmentSpread, 100.0 * 50 / 525, 1e-12);
  // On machine two the copies are a with 200 and c with 240, so the spread is 40 over 220.
  EXPECT_NEAR(*a.cells[1].alignmentSpread, 100.0 * 40 / 220, 1e-12);
  // Machine two has no validation results at all, so each status in this test names it. Machine
  // one passed Alg_A and is therefore not mentioned.
  EXPECT_EQ(results::rowStatus(a, kNames), "not validated on two");
  EXPECT_TRUE(a.inTable);

  const auto& b = row(table, "Alg_B");
  EXPECT_TRUE(b.cells[1].faulted);
  EXPECT_FALSE(b.cells[1].alignmentSpread);  // one scored copy
  EXPECT_EQ(results::rowStatus(b, kNames), "9999 on two; not validated on two");
  const auto& c = row(table, "Alg_C");
  EXPECT_EQ(results::rowStatus(c, kNames), "failed validation on one; not validated on two");
  // 1000 / 400 is 2.5 and 600 / 300 is 2. The failed validation moves the row behind the unmarked
  // ones but leaves its speed in the mean.
  EXPECT_NEAR(*c.geometricMean, std::sqrt(2.5 * 2.0), 1e-12);

  const auto& old = row(table, "Old_1");
  EXPECT_FALSE(old.inTable);
  // A row keeps a cell for a machine that lacks the algorithm, so cell indices stay machine
  // indices.
  EXPECT_FALSE(old.cells[0].present);
  EXPECT_NEAR(*old.geometricMean, 6.0, 1e-12);
  EXPECT_NEAR(*row(table, "Base").cells[1].relative, 1.0, 1e-12);
}

TEST(Comparison, WithoutABaselineAMachineHasNoRelativeSpeeds) {
  const std::vector<Machine> machines{machine("bare", {{{"Alg_A_a", total(100)}, {"Alg_B_a", total(50)}}}),
                                      machine("full", {{{"Base", total(100)}, {"Alg_A_a", total(100)}}})};
  const auto table = results::compare(machines, Score::Total, kContest);
  // The list holds positions in the machine vector; 0 is "bare".
  EXPECT_EQ(table.withoutBaseline, (std::vector<std::size_t>{0}));
  EXPECT_FALSE(row(table, "Alg_A").cells[0].relative);
  EXPECT_NEAR(*row(table, "Alg_A").geometricMean, 1.0, 1e-12);  // over the one machine that has it
  EXPECT_FALSE(row(table, "Alg_B").geometricMean);
  EXPECT_EQ(table.rows.back().algorithm, "Alg_B");  // nothing to rank it by
  EXPECT_FALSE(table.rows.back().ranked());
  EXPECT_EQ(row(table, "Base").rank + row(table, "Alg_A").rank, 3);  // 1 and 2, in either order
  // A 9999 line as the baseline's only line leaves the machine without one too.
  const std::vector<Machine> faulted{machine("f", {{{"Base", std::nullopt}, {"Alg_A_a", total(100)}}})};
  EXPECT_EQ(results::compare(faulted, Score::Total, kContest).withoutBaseline, (std::vector<std::size_t>{0}));
}

TEST(Comparison, StatusClaimsOnlyWhatTheValidationFilesShow) {
  // Two machines, both with copies a and b of Alg_A; what each one's
  // validation file passed and failed.
  struct Case {
    // Machine two has no failed set because none of the cases needs one.
    std::set<std::string> passedOne, passedTwo, failedOne;
    const char* status;
    bool validatedOne;
  };
  const std::set<std::string> both{"Alg_A_a", "Alg_A_b"};
  const Case cases[] = {
      {{}, {}, {}, "not validated", false},
      {both, {}, {}, "not validated on two", true},
      {both, both, {}, "passed", true},
      {{"Alg_A_a"}, both, {}, "not validated on one", false},  // one copy without a line is no pass
      {both, both, {"Alg_A_b"}, "failed validation on one", false},
      {{}, {}, {"Alg_A_b"}, "failed validation on one; not validated on two", false},
  };
  for (const Case& c : cases) {
    std::vector<Machine> machines;
    for (const char* name : {"one", "two"})
      machines.push_back(machine(name, {{{"Base", total(100)}, {"Alg_A_a", total(50)}, {"Alg_A_b", total(60)}}}));
    machines[0].passedValidation = c.passedOne;
    machines[1].passedValidation = c.passedTwo;
    machines[0].failedValidation = c.failedOne;
    const auto table = results::compare(machines, Score::Total, kContest);
    const auto& a = row(table, "Alg_A");
    EXPECT_EQ(results::rowStatus(a, kNames), c.status);
    // One machine counts as validated when both copies passed and neither failed; a single copy
    // short of that turns it false.
    EXPECT_EQ(a.cells[0].validated, c.validatedOne) << c.status;
  }
}

TEST(Comparison, SpreadBetweenBlocksOverAllEntries) {
  const Machine m = machine("M", {{{"A_a", total(100)}, {"B_a", total(200)}, {"C_a", total(100)}},
                                  {{"A_a", total(110)}, {"B_a", total(204)}, {"C_a", total(101)}}});
  const auto summary = results::blockSpreadSummary(m);
  EXPECT_EQ(summary.entries, 3u);
  EXPECT_NEAR(summary.largest, 100.0 * 10 / 105, 1e-12);
  EXPECT_EQ(summary.largestEntry, "A_a");
  // The three spreads are 10 / 105, 4 / 202 and 1 / 100.5, or about 9.5, 2.0 and 1.0 percent. The
  // middle one belongs to B_a.
  EXPECT_NEAR(summary.median, 100.0 * 4 / 202, 1e-12);
}

}  // namespace
