// Reading report files back: blocks, lines, and a warning with its line for
// every damaged part.
#include <gtest/gtest.h>

#include "reports/run_block_reader.h"
#include "reports/run_record_reader.h"
#include "tests/e2e/program_run.h"
#include "tests/results/report_fixture.h"

namespace {

using namespace results_test;

// Keeps the order in which the reader gave its warnings, so one comparison checks their number,
// their lines and their sequence; the wording needs a check of its own.
std::vector<int> warningLines(const reports::ReportFileContents& contents) {
  std::vector<int> lines;
  for (const auto& warning : contents.warnings) lines.push_back(warning.line);
  return lines;
}

TEST(RunBlockReader, HeaderLinesOfBothKindsAndOtherLocales) {
  reports::RunBlock block;
  // The stamp is kept as text and not interpreted: the date ends at the first space, and the rest
  // up to the bracket is the time, so "PM" stays with it.
  ASSERT_TRUE(reports::parseHeaderLine1(header1("benchmark", "2.9.4", "20.12.26 5:33:38 PM"), block));
  EXPECT_EQ(block.kind, reports::RunKind::benchmark);
  EXPECT_EQ(block.date, "20.12.26");
  EXPECT_EQ(block.time, "5:33:38 PM");
  EXPECT_EQ(block.executable, "tiltyard");
  EXPECT_EQ(block.version, "2.9.4");
  EXPECT_EQ(block.settings, "R- Q- O+");
  // The same block is filled a second time, so kind and version must replace what the first header
  // left there.
  ASSERT_TRUE(reports::parseHeaderLine1(header1("validation", "2.9.3"), block));
  EXPECT_EQ(block.kind, reports::RunKind::validation);
  EXPECT_EQ(block.version, "2.9.3");

  // Both the OS and the CPU text hold parentheses of their own, so a parenthesis cannot serve as
  // the end of either field.
  ASSERT_TRUE(reports::parseHeaderLine2(header2(cpuText("AMD EPYC")), block));
  EXPECT_EQ(block.os, "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP");
  EXPECT_EQ(block.cpu, cpuText("AMD EPYC"));
  EXPECT_EQ(block.details, "AMD MMX SSE SSE2 SSE3");

  // In turn: no compiler settings, no bracketed stamp, a kind that is neither benchmark nor
  // validation, and nothing after the brackets.
  for (const char* bad : {"[12/20/26 05:33:38] Running \"tiltyard\" benchmark version 2.9.4", "12/20/26 Running",
                          "[x] Running \"t\" contest version 1 with compiler settings: \"\".", "[]"})
    EXPECT_FALSE(reports::parseHeaderLine1(bad, block)) << bad;
  // In turn: a CPU part without the slash before the details, no CPU part at all, a CPU quote that
  // is never closed, and an empty OS with no CPU part.
  for (const char* bad : {"OS: \"x\". CPU :\"no slash\".", "OS: \"x\"", "OS: \"x\". CPU :\"", "OS: \"\"."})
    EXPECT_FALSE(reports::parseHeaderLine2(bad, block)) << bad;
}

TEST(RunBlockReader, KeepsSoundLinesAndNamesEveryDamagedOne) {
  const std::string cpu = cpuText("AMD EPYC");
  // CR LF, a lone LF and a lone CR each end one line here; counting them differently would shift
  // every later line number expected below.
  const std::string text =
      "CompareStrRTL\t4\t1\t2\t3\t6\r\n"                  // 1: before any header
      + header1("benchmark") + "\r\n" + header2(cpu) + "\r\n" +  // 2, 3
      "CompareStr_ZAR_Pas_11_a\tC\t80\t70\t90\t240\r\n"   // 4
      "some junk\r\n"                                     // 5
      "CompareStr_ZAR_Pas_11_b\t4\t9999\t9999\t9999\t9999\n"  // 6: LF only
      "CompareStr_ZAR_Pas_11_c\t0\t80\t70\t90\t241\r\n"   // 7: total is not the sum
      "CompareStr_ZAR_Pas_11_d\t8\r\n"                    // 8: an alignment line
      "CompareStr_ZAR_Pas_12_a\tx\t1\t2\t3\t6\r\n"        // 9: no alignment digit
      + header1("benchmark") + "\r\n" +                   // 10: block 1 left open; no header 2
      "CompareStrRTL\t4\t100\t100\t100\t300\r\n"          // 11
      "\r\n"                                              // 12
      + header1("validation") + "\r\n" + header2(cpu) + "\r\n" +  // 13, 14
      "CompareStrRTL\t4\tPassed\r"                        // 15: CR only
      "CompareStr_ZAR_Pas_11_a\tC\tFailed\r\n"            // 16
      "CompareStr_ZAR_Pas_11_b\tC\tMaybe\r\n";            // 17; the block is never closed
  // An unclosed block is noticed only when the next header or the end of the text arrives, but its
  // warning carries the line that opened it. That is why 2 follows 9 and 13 follows 17 in the
  // expected warnings.
  const reports::ReportFileContents contents = reports::readRunBlocks(text);

  ASSERT_EQ(contents.blocks.size(), 3u);
  const auto& first = contents.blocks[0];
  EXPECT_EQ(first.firstLine, 2);
  EXPECT_TRUE(first.hasSystemLine);
  ASSERT_EQ(first.benchmarks.size(), 2u);
  EXPECT_EQ(first.benchmarks[0].name, "CompareStr_ZAR_Pas_11_a");
  EXPECT_EQ(first.benchmarks[0].digit, 'C');
  EXPECT_EQ(first.benchmarks[0].scores, (std::array<std::uint32_t, 4>{80, 70, 90, 240}));
  // The 9999 line is exempt from the sum rule: three times 9999 is 29997, not the 9999 in its
  // total column, yet it is kept and marked.
  EXPECT_TRUE(first.benchmarks[1].faulted);
  EXPECT_EQ(first.benchmarks[1].line, 6);
  // A missing second header costs a warning but not the block: its report line is still read.
  EXPECT_FALSE(contents.blocks[1].hasSystemLine);
  EXPECT_EQ(contents.blocks[1].benchmarks.size(), 1u);
  const auto& validation = contents.blocks[2];
  EXPECT_EQ(validation.kind, reports::RunKind::validation);
  ASSERT_EQ(validation.validations.size(), 2u);
  EXPECT_TRUE(validation.validations[0].passed);
  EXPECT_FALSE(validation.validations[1].passed);

  // Line 1 outside, 5 junk, 7 wrong sum, 9 no digit, block at 2 not closed,
  // block at 10 without header 2, 17 junk, block at 13 not closed.
  EXPECT_EQ(warningLines(contents), (std::vector<int>{1, 5, 7, 9, 2, 10, 17, 13}));
  EXPECT_NE(contents.warnings[1].message.find("\"some junk\""), std::string::npos) << contents.warnings[1].message;
}

TEST(RunBlockReader, FilesThatAreNoReportText) {
  e2e::TemporaryDirectory directory;
  const std::string block = benchmarkBlock(cpuText("AMD EPYC"), {{"CompareStrRTL", '4', {100, 100, 100}}});
  struct Case {
    const char* name;
    // A string and not a char pointer, because the utf16 case holds zero bytes that would end a C
    // string early; its length of 6 is given for the same reason.
    std::string bytes;
    std::size_t blocks;
    const char* warning;  // in the first warning; null: none
  };
  // A byte order mark brings a warning but its block is still read, while a Latin-1 byte in the
  // CPU text passes without one.
  const Case cases[] = {
      {"empty", "", 0, "empty file"},
      {"utf16", std::string("[\0 \0R\0", 6), 0, "not 8-bit text"},
      {"bom", "\xEF\xBB\xBF" + block, 1, "byte order mark"},
      {"latin1", block + benchmarkBlock("Genuine Intel\xAE CPU", {{"CompareStrRTL", '4', {1, 2, 3}}}), 2, nullptr},
  };
  for (const Case& c : cases) {
    const std::string path = directory.file(c.name);
    e2e::writeFile(path, c.bytes);
    const auto contents = reports::readRunBlockFile(path);
    EXPECT_EQ(contents.blocks.size(), c.blocks) << c.name;
    if (c.warning) {
      ASSERT_FALSE(contents.warnings.empty()) << c.name;
      EXPECT_NE(contents.warnings[0].message.find(c.warning), std::string::npos) << contents.warnings[0].message;
    } else {
      EXPECT_TRUE(contents.warnings.empty()) << c.name;
    }
  }
  // 0xAE becomes two bytes: its top two bits give 0xC0 + 2 = 0xC2, its low six bits 0x80 + 0x2E =
  // 0xAE.
  EXPECT_EQ(reports::latin1ToUtf8("Genuine Intel\xAE"), "Genuine Intel\xC2\xAE");
  // A file that cannot be opened is reported as a warning in the result, not by an exception.
  EXPECT_FALSE(reports::readRunBlockFile(directory.file("missing")).warnings.empty());

  // A huge file is read up to the limit, whole lines only, and says so.
  std::string many;
  for (int i = 0; i < 40; ++i) many += block;
  e2e::writeFile(directory.file("huge"), many);
  const auto cut = reports::readRunBlockFile(directory.file("huge"), block.size() * 10 + header1("benchmark").size() + 2 + 5);
  EXPECT_EQ(cut.blocks.size(), 11u);  // ten whole blocks and the header lines of the next
  ASSERT_FALSE(cut.warnings.empty());
  EXPECT_NE(cut.warnings.back().message.find("larger than"), std::string::npos);
  EXPECT_EQ(cut.warnings.back().line, 41);
}

TEST(RunRecordReader, ReadsTheNamedFieldsAndToleratesTheRest) {
  const std::string text =
      R"({"format":"tiltyard-run/1","kind":"benchmark","started":"2026-12-20T05:31:00Z","wall_seconds":121.5,)"
      R"("rounds":2,"machine":{"cpu":"AMD EPYC","logical_cpus":15,"governor":null,"load_average":[0.1,0.2]},)"
      R"("entries":[{"name":"CompareStrRTL","digit":"4","rounds":[{"scores":[100,110,120],"ticks":[[1,2,3,4,5]]},)"
      R"({"scores":[101,109,121]}],"best":[100,110,120,330],"spread_percent":0.3,"unstable":false,"extra":1},)"
      R"({"name":"CompareStr_ZAR_Pas_11_a","best":null,"unstable":true},{"digit":7}]})"
      "\n"
      "not json\n"
      R"({"format":"something-else/2"})"
      "\n"
      R"({"kind":"validation","entries":[{"name":"CompareStrRTL","passed":false,"first_failing_test":5}]})"
      "\n";
  const auto contents = reports::readRunRecords(text);
  ASSERT_EQ(contents.records.size(), 2u);
  const auto& record = contents.records[0];
  EXPECT_EQ(record.kind, "benchmark");
  EXPECT_EQ(record.started, "2026-12-20T05:31:00Z");
  EXPECT_EQ(record.wallSeconds, 121.5);
  EXPECT_EQ(record.rounds, 2);
  // Machine values become text whatever their JSON type, null included, in the order of the
  // record; the load_average array is left out.
  EXPECT_EQ(record.machine, (std::vector<std::pair<std::string, std::string>>{
                                {"cpu", "AMD EPYC"}, {"logical_cpus", "15"}, {"governor", "null"}}));
  // The third entry has no name and is kept all the same.
  ASSERT_EQ(record.entries.size(), 3u);
  EXPECT_EQ(record.entries[0].roundScores.size(), 2u);
  EXPECT_EQ(record.entries[0].best, (std::array<double, 4>{100, 110, 120, 330}));
  EXPECT_EQ(record.entries[0].spreadPercent, 0.3);
  // A null best reads as no value, not as four zeros.
  EXPECT_FALSE(record.entries[1].best);
  EXPECT_TRUE(record.entries[1].unstable);
  // The digit was written as a number here and still arrives as text.
  EXPECT_EQ(record.entries[2].digit, "7");
  EXPECT_EQ(contents.records[1].entries[0].passed, false);
  // The unknown "extra" field, the nulls and the incomplete entry raise no warning; only the two
  // rejected lines do.
  ASSERT_EQ(contents.warnings.size(), 2u);
  EXPECT_EQ(contents.warnings[0].line, 2);
  EXPECT_EQ(contents.warnings[1].line, 3);
}

}  // namespace
