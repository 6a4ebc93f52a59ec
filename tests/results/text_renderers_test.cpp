// Each text renderer on a small report built by hand: what it writes of a
// ranked, a marked and an unranked algorithm, of a machine without a
// baseline, and how it escapes what its format must.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "results/report.h"
#include "results/report_texts.h"
#include "tests/results/small_report.h"

namespace {

using results_test::SmallReport;

// Text after the last separator counts as a line only when there is some: "a\nb\n" and "a\nb" both
// give two lines, and empty text gives none. The separator must not be empty, because find would
// then match at the starting place and the loop would never advance.
std::vector<std::string> linesOf(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t at = text.find(end, from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + end.size();
  }
  return lines;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ReportTexts, StatusesSayWhatMarksARowAndACell) {
  const SmallReport small;
  const auto& rows = small.report.tables.front().rows;
  // The names come from the second argument, matched to the row's cells by position: the marks sit
  // in the second cell, so "M2" appears here and "alpha" for the first cell below. The row's text
  // leaves out that this cell is also unstable, and that the other row's second cell is missing.
  EXPECT_EQ(results::rowStatus(rows[0], {"M1", "M2"}), "9999 on M2; not validated on M2");
  EXPECT_EQ(results::rowStatus(rows[1], {"alpha", "beta"}), "failed validation on alpha");
  EXPECT_EQ(results::cellStatus(rows[0].cells[0]), "passed");
  EXPECT_EQ(results::cellStatus(rows[0].cells[1]), "not validated; 9999; unstable");
  EXPECT_EQ(results::cellStatus(rows[1].cells[0]), "failed validation");
  EXPECT_EQ(results::cellStatus(rows[1].cells[1]), "missing");
}

TEST(MarkdownRenderer, RowsCellsMachinesAndTheSpreadBetweenBlocks) {
  const SmallReport small;
  const std::string out = results::renderMarkdown(small.report);
  const std::vector<std::string> lines = linesOf(out, "\n");
  EXPECT_EQ(lines.front(), "# CompareStr results");
  // Only the start of the sentence is matched, so the rest of its wording may change without
  // breaking the test.
  EXPECT_TRUE(has(out, "\n2 machines, 2 algorithms. Relative speed = CompareStrRTL total"));
  EXPECT_TRUE(has(out, "\n| M1 | alpha | 2.9.4 | 2 | 3 | 12/20/26 05:33:38 to 12/21/26 06:00:00 | "
                       "lab/alpha/CompareStr_2.9.4_Benchmark_Yonah.txt |\n"));
  // The table's separator would end the cell: escaped, and the machine
  // without a baseline says so.
  EXPECT_TRUE(has(out, "\n| M2 | beta, \\<b>\\|\"x\" (no baseline) | 2.9.3 | 1 | - |  | beta.txt |\n"));
  EXPECT_TRUE(has(out, "\n| Rank | Algorithm | Geo. mean | M1 | M2 | Status |\n|---:|---|---:|---|---|---|\n"));
  // The best copy shows as its suffix alone: CompareStr_A_b becomes "500 b". The alignment spread
  // is 3.25, exact in binary and so a tie at one decimal, which goes to the even digit: 3.2. The
  // second machine has no baseline, hence n/a in place of a relative speed, though its total of
  // 700 still shows.
  EXPECT_TRUE(has(out, "\n| 1\u20133 | CompareStr_A | 2.00 | 2.00 [1.80, 2.25] (500 b; 3.2 %) #1\u20132 | n/a (700 a) 9999 ~ | "
                       "9999 on M2; not validated on M2 |\n"));
  // The best copy here is named like the algorithm itself, so no suffix follows the 2000. A
  // missing cell is a bare dash, while a missing geometric mean is n/a.
  EXPECT_TRUE(has(out, "\n| - | CompareStr_B (loaded, not in the contest's table) | n/a | 0.50 (2000) FAILED | - | "
                       "failed validation on M1 |\n"));
  // No machine has a record with sweeps: no legend of intervals.
  EXPECT_FALSE(has(out, "sweeps or more"));
  // Only CompareStr_A has a block spread on this machine, so the median and the largest are the
  // same 20.0. The other machine has a single block, nothing to compare, and gets no line.
  EXPECT_TRUE(has(out, "\n- M1: 2 blocks, median 20.0 %, largest 20.0 % (CompareStr_A_b)\n"));
  EXPECT_FALSE(has(out, "- M2:"));
}

TEST(CsvRenderer, OneLinePerAlgorithmAndMachineWithFieldsQuotedWhereTheyMustBe) {
  const SmallReport small;
  const std::string out = results::renderCsv(small.report);
  // An assertion that stops the test, since the next line cuts these two characters off unseen.
  ASSERT_EQ(out.substr(out.size() - 2), "\r\n");
  const std::vector<std::string> lines = linesOf(out.substr(0, out.size() - 2), "\r\n");
  ASSERT_EQ(lines.size(), 5u);  // the header, two algorithms on two machines
  // The expected lines below hold 21 fields each, in this order. A new column shifts all that
  // follow it, so every expected line has to change with the header.
  EXPECT_EQ(lines[0],
            "rank,algorithm,machine,best copy,total,relative speed,alignment spread (%),geometric mean,status,"
            "blocks,block spread (%),score,relative speed low,relative speed high,machine rank,figure,"
            "geometric mean low,geometric mean high,loaded,rank low,rank high");
  // Total and figure are separate columns, 500 and 512.50 here. The three empty fields before the
  // final 1,3 are the two bounds of the geometric mean and the loaded flag.
  EXPECT_EQ(lines[1], "1,CompareStr_A,alpha,CompareStr_A_b,500,2.0000,3.25,2.0000,passed,2,20.00,total,1.8000,2.2500,"
                      "1\u20132,512.50,,,,1,3");
  // The machine's name holds a comma and quotes, so the field is quoted and each inner quote
  // doubled; the status has only semicolons and stays bare. The geometric mean belongs to the
  // algorithm and is repeated on each of its machines, even one without a relative speed.
  EXPECT_EQ(lines[2], "1,CompareStr_A,\"beta, <b>|\"\"x\"\"\",CompareStr_A_a,700,,,2.0000,not validated; 9999; unstable,"
                      "1,,total,,,,,,,,1,3");
  // An unranked row has no rank; a missing cell no figures.
  EXPECT_EQ(lines[3], ",CompareStr_B,alpha,CompareStr_B,2000,0.5000,,,failed validation,2,,total,,,,,,,yes,,");
  EXPECT_EQ(lines[4], ",CompareStr_B,\"beta, <b>|\"\"x\"\"\",,,,,,missing,1,,total,,,,,,,yes,,");
}

TEST(JsonRenderer, FiguresAsNumbersAndWhatIsMissingAsNull) {
  SmallReport small;
  // Parsing throws on malformed output, so the syntax is tested before any value is.
  const nlohmann::json document = nlohmann::json::parse(results::renderJson(small.report));
  EXPECT_EQ(document["format"], "tiltyard-results/3");
  EXPECT_EQ(document["ranked_by"], "harrell-davis-0.25");
  // On a const document, operator[] requires the key to exist. The null checks therefore rely on
  // the renderer writing the key with a null value; keys that should be absent are tested with
  // contains instead.
  EXPECT_TRUE(document["machines"][0]["entries"].is_null());
  EXPECT_EQ(document["baseline"], "CompareStrRTL");
  ASSERT_EQ(document["machines"].size(), 2u);
  EXPECT_EQ(document["machines"][0]["has_baseline"], true);
  EXPECT_EQ(document["machines"][1]["has_baseline"], false);
  EXPECT_EQ(document["machines"][1]["name"], "beta, <b>|\"x\"");
  EXPECT_TRUE(document["machines"][1]["rounds"].is_null());
  EXPECT_TRUE(document["machines"][0]["bootstrap"].is_null());

  const nlohmann::json& a = document["algorithms"][0];
  EXPECT_EQ(a["name"], "CompareStr_A");
  EXPECT_EQ(a["rank"], 1);
  EXPECT_EQ(a["rank_low"], 1);
  EXPECT_EQ(a["rank_high"], 3);
  EXPECT_FALSE(a.contains("rank_shared"));
  // Unlike the Markdown and HTML tables, which say M2, the JSON status spells out the machine's
  // full name.
  EXPECT_EQ(a["status"], "9999 on beta, <b>|\"x\"; not validated on beta, <b>|\"x\"");
  EXPECT_EQ(a["machines"][0]["relative_speed_interval"], nlohmann::json::array({1.8, 2.25}));
  EXPECT_EQ(a["machines"][0]["alignment_spread_percent"], 3.25);
  EXPECT_EQ(a["machines"][0]["rank"], 1);
  EXPECT_EQ(a["machines"][0]["rank_high"], 2);
  EXPECT_EQ(a["machines"][0]["figure"], 512.5);
  EXPECT_TRUE(a["machines"][1]["relative_speed"].is_null());
  EXPECT_EQ(a["machines"][1]["status"], "not validated; 9999; unstable");
  const nlohmann::json& b = document["algorithms"][1];
  EXPECT_TRUE(b["rank"].is_null());
  EXPECT_EQ(b["loaded"], true);
  EXPECT_TRUE(b["machines"][1]["best_copy"].is_null());
  EXPECT_TRUE(b["machines"][1]["total"].is_null());
  EXPECT_FALSE(document.contains("by_sub"));
  EXPECT_EQ(document["warnings"], nlohmann::json::parse(R"([{"file":"beta.txt","line":3,"message":"not a report line"}])"));

  // With the sub-benchmarks' tables, each under its name.
  results::Table sub = small.report.tables.front();
  // Only the score differs from the copied table, so the same rows must turn up under the other
  // name.
  sub.score = results::Score::Sub2;
  small.report.tables.push_back(sub);
  const nlohmann::json bySub = nlohmann::json::parse(results::renderJson(small.report))["by_sub"];
  // The table of totals is not repeated here: of the report's two tables just the added one
  // counts. The check must stop the test, as the next line looks up a key on a const object.
  ASSERT_EQ(bySub.size(), 1u);
  EXPECT_EQ(bySub["sub 2"][0]["name"], "CompareStr_A");
}

TEST(HtmlRenderer, EscapedTextsMarkedRowsChartsAndWarnings) {
  const SmallReport small;
  const std::string out = results::renderHtml(small.report, {"<svg>x</svg>"});
  EXPECT_EQ(out.substr(0, 15), "<!DOCTYPE html>");
  EXPECT_EQ(out.substr(out.size() - 8), "</html>\n");
  // The machine's name never reaches the page as markup.
  EXPECT_FALSE(has(out, "<b>|"));
  // The column is headed by the short name, and the full one survives only as an escaped tooltip.
  EXPECT_TRUE(has(out, "<th title=\"beta, &lt;b&gt;|&quot;x&quot;\">M2</th>"));
  EXPECT_TRUE(has(out, "<tr class=\"algorithm marked\" data-algorithm=\"CompareStr_A\">"));
  EXPECT_TRUE(has(out, "<td class=\"status\">9999 on M2; not validated on M2</td>"));
  EXPECT_TRUE(has(out, "<small>(loaded, not in the contest&#39;s table)</small>"));
  EXPECT_TRUE(has(out, "<span>align 3.2 %</span>, <span>blocks 20.0 %</span>"));
  EXPECT_TRUE(has(out, " <span class=\"mark\">no baseline</span>"));
  // "<svg>x</svg>" in base64.
  EXPECT_TRUE(has(out, "src=\"data:image/svg+xml;base64,PHN2Zz54PC9zdmc+\""));
  // Matching the list from its opening to its closing tag also proves that it holds this one
  // warning and no other.
  EXPECT_TRUE(has(out, "<ul class=\"warnings\">\n<li>beta.txt:3: not a report line</li>\n</ul>"));
}

}  // namespace
