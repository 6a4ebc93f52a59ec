// The texts of the report files: their bytes as the tool writes them, and
// each written text read back into the fields it was made of.
#include "reports/report_file_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace reports;
using Scores = std::optional<std::array<std::uint32_t, 3>>;

// Spells out the written bytes as literals. The tests below parse what the writer made, so they
// would still pass if writer and parser changed together.
TEST(ReportFileTexts, BytesAsTheToolWritesThem) {
  const std::string tag = composeCpuString(4, "Blended_SSE2", "AMD", 15, 4);
  EXPECT_EQ(tag, "Blended_SSE2_AMD_F15_M4");
  EXPECT_EQ(composeCpuString(5, "Yonah", "Intel", 6, 14), "Yonah");
  EXPECT_EQ(reportFileName(ReportKind::Benchmark, "2.9.4", tag), "CompareStr_2.9.4_Benchmark_Blended_SSE2_AMD_F15_M4.txt");
  EXPECT_EQ(reportFileName(ReportKind::Validation, "2.9.4", "Yonah"), "CompareStr_2.9.4_Validation_Yonah.txt");
  EXPECT_EQ(reportFileName(ReportKind::Results, "2.9.4", "Yonah"), "CompareStr_2.9.4_Results_Yonah.txt");
  // The caller's last line is empty and runBlockLines adds an empty one of its own, so this block
  // ends in two. A block without results still gets the closing one.
  EXPECT_EQ(runBlockLines({RunKind::Benchmark, "12/20/26", "05:10:00", "tiltyard", "2.9.4", "R- Q- O+", "Linux (x)",
                           "Intel Core", "SSE2"},
                          {"X_a\t4\t1\t2\t3\t6", ""}),
            (std::vector<std::string>{
                "[12/20/26 05:10:00] Running \"tiltyard\" benchmark version 2.9.4 with compiler settings: \"R- Q- O+\".",
                "OS: \"Linux (x)\". CPU :\"Intel Core / SSE2\".", "X_a\t4\t1\t2\t3\t6", "", ""}));
  EXPECT_EQ(runBlockLines({RunKind::Validation, "d", "t", "x.exe", "1", "", "", "", ""}, {}),
            (std::vector<std::string>{"[d t] Running \"x.exe\" validation version 1 with compiler settings: \"\".",
                                      "OS: \"\". CPU :\" / \".", ""}));
  // The total is worked out by the function: 3900 + 2350 + 950 = 7200. Missing scores put 9999
  // there as well, not the sum 29997, which sets a failure apart from three real scores of 9999.
  EXPECT_EQ(benchmarkLineText("X_a", '4', Scores({3900, 2350, 950})), "X_a\t4\t3900\t2350\t950\t7200");
  EXPECT_EQ(benchmarkLineText("", 'C', std::nullopt), "\tC\t9999\t9999\t9999\t9999");
  EXPECT_EQ(validationLineText("X_b", '8', true), "X_b\t8\tPassed");
  EXPECT_EQ(validationLineText("X_b", '8', false), "X_b\t8\tFailed");
  // A loaded routine's reason, kept to its one field; a pass has none.
  EXPECT_EQ(validationLineText("X_b", '8', false, "changed\tEBX\n"), "X_b\t8\tFailed\tchanged EBX ");
  EXPECT_EQ(validationLineText("X_b", '8', true, "changed EBX"), "X_b\t8\tPassed");
  EXPECT_EQ(runBlockText({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(ReportFileTexts, FileNamesComposedAreParsedBack) {
  // The last two tags hold a kind's own marker. CompareStr_2.9.4_Validation_X_Benchmark_Y.txt has
  // both in it, and the parser must cut at the first: cutting at the last would give the version
  // 2.9.4_Validation_X and the wrong kind.
  for (const std::string cpuString : {"Yonah", "Blended_SSE2_AMD_F26_M2", "X_Benchmark_Y", "X_Validation_Y"}) {
    for (const ReportKind kind : {ReportKind::Benchmark, ReportKind::Validation}) {
      for (const bool loaded : {false, true}) {
        const std::string name = reportFileName(kind, "2.9.4", cpuString, loaded);
        EXPECT_TRUE(looksLikeReportFileName(name)) << name;
        // A loaded run's name ends in .loaded.txt. The parser has to take the marker off the tag,
        // or cpuString would come back as Yonah.loaded.
        const ReportFileName parsed = parseReportFileName(name);
        EXPECT_TRUE(parsed.valid) << name;
        EXPECT_EQ(parsed.benchmark, kind == ReportKind::Benchmark) << name;
        EXPECT_EQ(parsed.loaded, loaded) << name;
        EXPECT_EQ(parsed.version, "2.9.4") << name;
        EXPECT_EQ(parsed.cpuString, cpuString) << name;
      }
    }
  }
  // The marker follows the processor tag; the contest's names stay as they were.
  EXPECT_EQ(reportFileName(ReportKind::Benchmark, "2.9.4", "Yonah", true), "CompareStr_2.9.4_Benchmark_Yonah.loaded.txt");
  const std::string results = reportFileName(ReportKind::Results, "2.9.4", "Yonah");
  EXPECT_FALSE(looksLikeReportFileName(results));
  EXPECT_FALSE(parseReportFileName(results).valid);
  // Among these are an empty tag, a missing prefix and an empty version. The last name would pass
  // if the tag were tested for emptiness before .loaded is taken off.
  for (const char* bad : {"CompareStr_2.9.4_Benchmark_.txt", "Benchmark_Yonah.txt", "CompareStr_2.9.4_Benchmark_Yonah.jsonl",
                          ".txt", "CompareStr__Benchmark_Yonah.txt",
                          "CompareStr_2.9.4_Benchmark_.loaded.txt"})
    EXPECT_FALSE(parseReportFileName(bad).valid) << bad;
}

TEST(ReportFileTexts, HeaderLinesWrittenAreParsedBack) {
  using Case = RunBlockHeader;
  // Other locales' stamps, quotes and blanks in the texts, empty texts, and
  // a processor name with the separator of the details in it.
  const Case cases[] = {
      {RunKind::Benchmark, "12/20/26", "05:33:38", "tiltyard", "2.9.4", "R- Q- O+", "Debian (Linux.6.1.0) #1 SMP",
       "AMD EPYC (AuthenticAMD), 2596.1 MHz", "AMD MMX SSE SSE2 SSE3"},
      {RunKind::Validation, "20.12.26", "5:33:38 PM", "my \"tiltyard\" copy.exe", "2.9.3", "",
       "Windows 10 \"Pro\"", "A / B", "SSE2"},
      {RunKind::Benchmark, "d", "t", "", "v", "\". with \"", "", "Genuine Intel\xAE", ""},
  };
  for (const Case& c : cases) {
    // A fresh block for each case, so that a field the parser fails to set can't pass on a value
    // left from the case before.
    RunBlock block;
    const std::vector<std::string> lines = runBlockLines(c, {});
    // The stamp splits at its first blank: 20.12.26 5:33:38 PM gives the time 5:33:38 PM. Quotes
    // inside the executable and the settings mean that the next quote need not be the closing one.
    ASSERT_TRUE(parseHeaderLine1(lines[0], block)) << c.executable;
    EXPECT_EQ(block.kind, c.kind);
    EXPECT_EQ(block.date, c.date);
    EXPECT_EQ(block.time, c.time);
    EXPECT_EQ(block.executable, c.executable);
    EXPECT_EQ(block.version, c.version);
    EXPECT_EQ(block.settings, c.compilerSettings);
    // Processor and details are split at the last separator: A / B / SSE2 gives the processor A /
    // B and the details SSE2. Details that held the separator themselves would come back cut in
    // another place.
    ASSERT_TRUE(parseHeaderLine2(lines[1], block)) << c.os;
    EXPECT_TRUE(block.hasSystemLine);
    EXPECT_EQ(block.os, c.os);
    EXPECT_EQ(block.cpu, c.cpu);
    EXPECT_EQ(block.details, c.details);
  }
  // One block serves both lists of bad lines, so the two checks at the end also show that a
  // refused line leaves the date and the system flag untouched.
  RunBlock block;
  // The last of these ends in one quote and a full stop: that quote opens the settings and must
  // not be counted as the closing one too.
  for (const char* bad : {"[12/20/26 05:33:38] Running \"tiltyard\" benchmark version 2.9.4", "12/20/26 Running",
                          "[x] Running \"t\" contest version 1 with compiler settings: \"\".", "[]",
                          "[d t] Running \"t\" benchmark version 1 with compiler settings: \"."})
    EXPECT_FALSE(parseHeaderLine1(bad, block)) << bad;
  for (const char* bad : {"OS: \"x\". CPU :\"no slash\".", "OS: \"x\"", "OS: \"x\". CPU :\"", "OS: \"\"."})
    EXPECT_FALSE(parseHeaderLine2(bad, block)) << bad;
  EXPECT_TRUE(block.date.empty());
  EXPECT_FALSE(block.hasSystemLine);
}

TEST(ReportFileTexts, ReportLinesWrittenAreParsedBack) {
  using Kind = ReportLine::Kind;
  // The total wraps modulo 2^32 on both sides.
  for (const Scores& scores : {Scores({80, 70, 90}), Scores({0, 0, 0}), Scores({4000000000u, 300000000u, 1}), Scores()}) {
    // In the third case 4000000000 + 300000000 + 1 is 4300000001, which is written as 5032705.
    // Three zeros are accepted at this level; it is readRunBlocks that leaves such a line out.
    const std::string text = benchmarkLineText("CompareStr_ZAR_Pas_11_a", 'C', scores);
    const ReportLine line = parseReportLine(text);
    ASSERT_EQ(line.kind, Kind::Benchmark) << text;
    EXPECT_EQ(line.name, "CompareStr_ZAR_Pas_11_a");
    EXPECT_EQ(line.digit, 'C');
    EXPECT_EQ(line.faulted, !scores);
    if (scores) {
      EXPECT_EQ(line.scores, (std::array<std::uint32_t, 4>{(*scores)[0], (*scores)[1], (*scores)[2],
                                                           (*scores)[0] + (*scores)[1] + (*scores)[2]}));
    }
  }
  for (const bool passed : {true, false}) {
    const std::string text = validationLineText("CompareStrRTL", '4', passed);
    const ReportLine line = parseReportLine(text);
    ASSERT_EQ(line.kind, Kind::Validation);
    EXPECT_EQ(line.name, "CompareStrRTL");
    EXPECT_EQ(line.passed, passed);
  }
  {
    const std::string text = validationLineText("X_a", 'C', false, "left the direction flag set");
    const ReportLine line = parseReportLine(text);
    ASSERT_EQ(line.kind, Kind::Validation);
    EXPECT_FALSE(line.passed);
    EXPECT_EQ(line.reason, "left the direction flag set");
  }

  struct Case {
    const char* text;
    Kind kind;
  };
  // A total that is off by one, 241 for 80 + 70 + 90, has its own kind, apart from junk. A reason
  // is refused after Passed, and an empty one after Failed. 4294967296 is one more than 32 bits
  // hold; wrapped to 0 it would have matched its total.
  for (const Case& c : {Case{"X_a\t8", Kind::Alignment}, Case{"X_a\tC\t80\t70\t90\t241", Kind::WrongTotal},
                        Case{"X_a\tC\t1\t2\t3\t6\t7", Kind::None}, Case{"X_a\tx\t1\t2\t3\t6", Kind::None},
                        Case{"\t4\tPassed", Kind::None}, Case{"X_a\t4\tMaybe", Kind::None},
                        Case{"X_a\t4\tPassed\twhy", Kind::None}, Case{"X_a\t4\tFailed\t", Kind::None},
                        Case{"X_a\t4\t1\t2\t3", Kind::None}, Case{"X_a\t4\t-1\t2\t3\t4", Kind::None},
                        Case{"X_a\t4\t4294967296\t0\t0\t0", Kind::None}, Case{"some junk", Kind::None}})
    EXPECT_EQ(parseReportLine(c.text).kind, c.kind) << c.text;
}

TEST(ReportFileTexts, TheFailureFormIsNineNineNineNineInAllFourNumbers) {
  struct Case {
    const char* text;
    bool faulted;
  };
  // Whatever the name, even none, as the pane gets it when nothing was selected.
  for (const Case& c : {Case{"X_a\tC\t9999\t9999\t9999\t9999", true}, Case{"\t0\t9999\t9999\t9999\t9999", true},
                        Case{"X_a\tC\t9999\t9999\t9999\t29997", false},
                        Case{"X_a\tC\t9999\t9999\t9999", false},
                        Case{"X_a\tC\t9999\t9999\t9999\t9999\t9999", false}, Case{"X_a\tC\tPassed", false}}) {
    // Three 9999s with the total 29997 are a real result, so the four numbers count together, and
    // the number of fields must be exact.
    EXPECT_EQ(isFaultedBenchmarkLine(c.text), c.faulted) << c.text;
    if (c.faulted && c.text[0] != '\t') {
      EXPECT_TRUE(parseReportLine(c.text).faulted) << c.text;
    }
  }
}

}  // namespace
