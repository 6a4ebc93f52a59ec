// The report table operations on plain line lists.
#include "workbench/report_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/float_text.h"
#include "tests/workbench/vector_report_lines.h"

using namespace workbench;

namespace {

// Builds a report line whose score is the last tab-separated field: bench("A", "300") gives
// "A\t0\t1\t2\t3\t300". The three middle figures are the same in every line built here, so such
// lines differ only in name, digit and total.
std::string bench(const std::string& name, const std::string& total, char digit = '0') {
  return name + "\t" + digit + "\t1\t2\t3\t" + total;
}

// Gives the names in the list's present order, so one comparison shows both which lines remain and
// where they stand.
std::vector<std::string> names(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(lineName(l));
  return out;
}

// An empty result means that nothing was thrown. Only platform::Exception is turned into text; an
// exception of another type passes through and fails the calling test.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.what();
  }
  return {};
}

TEST(ReportFields, CharPosNameLastFieldDigitAndValue) {
  // Positions count from 1: the name has 13 characters, so the tab is at 14, which leaves 0 free
  // to mean "not found".
  EXPECT_EQ(CharPos('\t', "CompareStrRTL\t"), 14);
  EXPECT_EQ(CharPos('\t', "CompareStrRTL"), 0);
  EXPECT_EQ(CharPos('\t', ""), 0);
  const std::string line = "CompareStr_ZAR_Pas_11_a\tC\t812\t95\t1203\t123456";
  EXPECT_EQ(lineName(line), "CompareStr_ZAR_Pas_11_a");
  // The short name drops the copy's ending "_a", so that the copies a to d of one routine share
  // it.
  EXPECT_EQ(shortName(lineName(line)), "CompareStr_ZAR_Pas_11");
  EXPECT_EQ(alignmentDigit(line), 'C');
  EXPECT_EQ(lastField(line), "123456");
  EXPECT_EQ(valueText(line), "12345");  // at most five characters are read
  EXPECT_EQ(lineValue(line), 12345);
  EXPECT_EQ(lineValue("X\t4\tPassed"), 0);  // a status word counts as 0
}

TEST(SortByScore, AscendingStableAndStopsAtTheFirstNonNumber) {
  std::vector<std::string> lines = {bench("A", "300"), bench("B", "250"), bench("C", "250"),
                                    bench("D", "100")};
  // The table keeps a reference to the list, so sorting it reorders lines itself, and the checks
  // below read that same vector.
  VectorReportLines table(lines);
  sortByScore(table);
  // B and C tie at 250 and keep their order, B before C.
  EXPECT_EQ(names(lines), (std::vector<std::string>{"D", "B", "C", "A"}));

  // A single line has nothing to be compared with, so its status word never reaches the number
  // conversion.
  std::vector<std::string> one = {"V\t4\tPassed"};  // nothing converted
  VectorReportLines single(one);
  EXPECT_NO_THROW(sortByScore(single));

  // The sort swaps 9999 and 5 before it meets the status word, so B is already on top when the
  // error comes. Unlike lineValue, the sort does not count such a word as 0.
  std::vector<std::string> mixed = {bench("A", "9999"), bench("B", "5"), "V\t4\tPassed"};
  VectorReportLines mixedTable(mixed);
  EXPECT_EQ(errorOf([&] { sortByScore(mixedTable); }),
            "'Passed' is not a valid floating point value");
  EXPECT_EQ(names(mixed)[0], "B");  // the pane stays as far as the sort got
}

TEST(ScoreStatistics, ThresholdsColoursAndUndefinedSpreads) {
  struct Case {
    std::vector<const char*> totals;  // the first is the smallest, the last the largest
    const char* spread;
    BoxColour colour;
  };
  // The spread is the largest less the smallest, in percent of the mean: 1000 and 1020 give 20 /
  // 1010 = 1.98, shown as 2.0. Green reaches up to 1 and yellow up to 3; 40 / 1020 = 3.92 is red.
  for (const Case& c : {Case{{"1000", "1020"}, "2.0", BoxColour::Yellow},
                        Case{{"1000", "1010"}, "1.0", BoxColour::Green},
                        Case{{"1000", "1040"}, "3.9", BoxColour::Red},
                        Case{{"1000", "1030"}, "3.0", BoxColour::Yellow},
                        // 10 and 30 on a mean of 1000: exactly on the thresholds.
                        Case{{"995", "1000", "1005"}, "1.0", BoxColour::Green},
                        Case{{"985", "1000", "1015"}, "3.0", BoxColour::Yellow}}) {
    std::vector<std::string> lines;
    for (const char* total : c.totals) lines.push_back(bench("A", total));
    VectorReportLines table(lines);
    ScoreStatistics s = scoreStatistics(table);
    EXPECT_EQ(s.maxText, c.totals.back());
    EXPECT_EQ(s.minText, c.totals.front());
    ASSERT_TRUE(s.spreadDefined);
    EXPECT_EQ(s.spreadText, c.spread) << c.totals.back();
    EXPECT_EQ(s.spreadColour, c.colour) << c.totals.back();
  }

  // Without lines there is no largest or smallest value to report, and the error leaves the call
  // as an exception.
  std::vector<std::string> none;
  VectorReportLines empty(none);
  EXPECT_EQ(errorOf([&] { scoreStatistics(empty); }), "Invalid floating point operation");

  // Both status words count as 0, so the spread would be 0 over 0. The largest and smallest are
  // still valid, so the error is handed back in the result and not thrown.
  std::vector<std::string> statuses = {"A\t4\tPassed", "B\t0\tFailed"};
  VectorReportLines zeros(statuses);
  ScoreStatistics s = scoreStatistics(zeros);
  EXPECT_EQ(s.maxText, "0");
  EXPECT_EQ(s.minText, "0");
  EXPECT_FALSE(s.spreadDefined);
  EXPECT_EQ(s.spreadError, "Invalid floating point operation");
}

// Collects the pairs in the order the analysis reports them. An analysis may report several as it
// finds wider ones, so the last element is the final answer.
std::vector<SpreadPair> shown(void (*analysis)(const ReportLines&, const ShowPair&),
                              std::vector<std::string> lines) {
  std::vector<SpreadPair> pairs;
  VectorReportLines table(lines);
  analysis(table, [&](const SpreadPair& p) { pairs.push_back(p); });
  return pairs;
}

TEST(RepeatSpread, WidestPairOfEqualNamesWithItsColour) {
  struct Case {
    const char* second;
    const char* spread;
    BoxColour colour;
  };
  // Here green reaches up to 2 and yellow up to 5: 50 / 1025 = 4.88 is yellow and 60 / 1030 = 5.83
  // is red. Y_a occurs once and so has no partner.
  for (const Case& c : {Case{"1050", "4.9", BoxColour::Yellow}, Case{"1010", "1.0", BoxColour::Green},
                        Case{"1060", "5.8", BoxColour::Red}}) {
    auto pairs = shown(repeatSpreadAnalysis, {bench("X_a", "1000"), bench("Y_a", "7"),
                                              bench("X_a", c.second)});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].name1, "X_a");
    EXPECT_EQ(pairs[0].spreadText, c.spread);
    EXPECT_EQ(pairs[0].colour, c.colour);
    EXPECT_EQ(pairs[0].value2, c.second);
  }
  // Exactly on the thresholds, 20 and 50 on a mean of 1000: not above them.
  struct OnThreshold {
    const char* first;
    const char* second;
    const char* spread;
    BoxColour colour;
  };
  for (const OnThreshold& c : {OnThreshold{"990", "1010", "2.0", BoxColour::Green},
                               OnThreshold{"975", "1025", "5.0", BoxColour::Yellow}}) {
    auto pairs = shown(repeatSpreadAnalysis, {bench("X_a", c.first), bench("X_a", c.second)});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].spreadText, c.spread);
    EXPECT_EQ(pairs[0].colour, c.colour) << c.spread;
  }
  // Spread 0 is shown, and ties go to the later pair.
  auto ties = shown(repeatSpreadAnalysis, {bench("X_a", "1000"), bench("X_a", "1000"),
                                           bench("Y_a", "5"), bench("Y_a", "5")});
  // Both pairs have spread 0: the X_a pair is reported first, then the equal Y_a pair replaces it,
  // hence two reports.
  ASSERT_EQ(ties.size(), 2u);
  EXPECT_EQ(ties.back().name1, "Y_a");
  EXPECT_EQ(ties.back().spreadText, "0.0");
  EXPECT_EQ(ties.back().colour, BoxColour::Green);
  EXPECT_TRUE(shown(repeatSpreadAnalysis, {bench("X_a", "1000")}).empty());
  // Two zero values have a mean of 0. This analysis lets the error out, where scoreStatistics
  // stores it for lines that have no score.
  EXPECT_EQ(errorOf([] { shown(repeatSpreadAnalysis, {"X_a\t4\tPassed", "X_a\t4\tPassed"}); }),
            "Invalid floating point operation");
}

TEST(AlignmentSpread, PairsCopiesByShortNameOnlyAndNeverShowsZero) {
  // X_a and X_b share the short name X: 100 / 1050 = 9.52, shown as 9.5. Y_a has the largest value
  // but no other copy to pair with.
  auto pairs = shown(alignmentSpreadAnalysis,
                     {bench("X_a", "1000"), bench("Y_a", "5000"), bench("X_b", "1100")});
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].name1, "X_a");
  EXPECT_EQ(pairs[0].name2, "X_b");
  EXPECT_EQ(pairs[0].spreadText, "9.5");
  EXPECT_TRUE(shown(alignmentSpreadAnalysis, {bench("X_a", "1000"), bench("X_a", "1000")}).empty());
  // Ties keep the earlier pair; names not ending in a to d never pair.
  auto ties = shown(alignmentSpreadAnalysis, {bench("X_a", "1000"), bench("X_b", "1100"),
                                              bench("Y_c", "1000"), bench("Y_d", "1100"),
                                              bench("CompareStrRTL", "1"), bench("CompareStrRTL", "9")});
  ASSERT_EQ(ties.size(), 1u);
  EXPECT_EQ(ties[0].name1, "X_a");
}

TEST(CleanRepeatedNames, KeepsTheTopmostLineOfEachName) {
  std::vector<std::string> lines = {bench("A", "1"), bench("B", "2"), bench("A", "3"),
                                    bench("C", "4"), bench("B", "5"), bench("B", "6")};
  VectorReportLines table(lines);
  cleanRepeatedNames(table);
  EXPECT_EQ(names(lines), (std::vector<std::string>{"A", "B", "C"}));
  // The names alone cannot tell which B survived; the total 2 shows that it was the topmost one.
  EXPECT_EQ(lastField(lines[1]), "2");
}

TEST(AlignCheck, GroupsByShortNameAndFailsOnSharedDigitsOrExtraLines) {
  // Digits must differ only within a group: X_d and Y_a may both have C. An empty result means
  // that every group passed.
  std::vector<std::string> fresh = {"CompareStrRTL\t4", "X_a\t0", "X_b\t4", "X_c\t8", "X_d\tC",
                                    "Y_a\tC", "Y_b\t8"};
  VectorReportLines freshTable(fresh);
  EXPECT_EQ(firstFailingAlignGroup(freshTable), "");

  std::vector<std::string> repeated = fresh;
  repeated.push_back("CompareStrRTL\t4");
  VectorReportLines repeatedTable(repeated);
  EXPECT_EQ(firstFailingAlignGroup(repeatedTable), "CompareStrRTL");

  // Both groups fail, and Y's lines are complete before X's last one. X is still the answer,
  // because its first line stands higher.
  std::vector<std::string> shared = {"X_a\t0", "Y_a\t0", "Y_b\t0", "X_b\t0"};
  VectorReportLines sharedTable(shared);
  EXPECT_EQ(firstFailingAlignGroup(sharedTable), "X");

  // Five lines of one group cannot be four distinct copies.
  std::vector<std::string> five = {"X_a\t0", "X_b\t4", "X_c\t8", "X_d\tC", "X_a\t1"};
  // The five digits 0, 4, 8, C and 1 all differ, so it is the number of lines alone that fails
  // this group.
  VectorReportLines fiveTable(five);
  EXPECT_EQ(firstFailingAlignGroup(fiveTable), "X");
}

TEST(KeepBestOfEachName, FirstScoredLineOfEachNameAndNever9999OverAScore) {
  std::vector<std::string> pane = {
      "B_a\t4\t10\t10\t10\t30",          "A_a\t8\t9999\t9999\t9999\t9999",
      "B_a\t4\t11\t10\t10\t31",          "A_a\t8\t4000\t4000\t4000\t12000",
      "C_a\t0\t9999\t9999\t9999\t9999", "C_a\t0\t9999\t9999\t9999\t9999",
      "A_a\t8\t5000\t4000\t4000\t13000",
  };
  VectorReportLines lines(pane);
  keepBestOfEachName(lines);
  // A's line of 9999 stands above its scored ones but gives way to 12000. C has no scored line, so
  // one of its 9999 lines stays and the name is not lost.
  EXPECT_EQ(pane, (std::vector<std::string>{"B_a\t4\t10\t10\t10\t30", "A_a\t8\t4000\t4000\t4000\t12000",
                                            "C_a\t0\t9999\t9999\t9999\t9999"}));
}

}  // namespace
