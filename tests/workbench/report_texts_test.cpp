// Switches and the texts that name and head the report files.
#include <gtest/gtest.h>

#include "workbench/command_line.h"
#include "workbench/report_file_texts.h"

using namespace workbench;

namespace {

TEST(Switches, DashOrSlashAnyCaseAnyOrderOthersIgnored) {
  struct Case {
    std::vector<std::string> params;
    bool c, b, v;
  };
  // Each row is a whole parameter list. "-Bench" and "--b" must set nothing, so a switch is
  // exactly one dash or slash and one letter, and a bare "-" or "B" does not count.
  for (const Case& k : {Case{{"-C", "-B"}, true, true, false}, Case{{"/v", "/b"}, false, true, true},
                        Case{{"-c"}, true, false, false}, Case{{"-Bench"}, false, false, false},
                        Case{{"B", "--b", "-", "x"}, false, false, false},
                        Case{{"/V", "file.txt"}, false, false, true}}) {
    Switches s = parseSwitches(k.params);
    EXPECT_EQ(s.C, k.c);
    EXPECT_EQ(s.B, k.b);
    EXPECT_EQ(s.V, k.v);
  }
}

TEST(ReportTexts, TitleTagFileNamesAndHeaders) {
  EXPECT_EQ(windowTitle("CompareStr Tiltyard for Vantor Version 2.9.4", "GCC12", "R- Q- O+",
                        "Yonah", "SSE3"),
            "CompareStr Tiltyard for Vantor Version 2.9.4   (GCC12 with R- Q- O+) (Yonah : SSE3)");
  // The same tag is used again for the file name below, so this also checks that the two texts fit
  // together: 15 and 4 come out as F15 and M4.
  std::string tag = composeCpuString(4, "Blended_SSE2", "AMD", 15, 4);
  EXPECT_EQ(tag, "Blended_SSE2_AMD_F15_M4");
  // With 5 as the first argument the name stands alone; "Intel", 6 and 14 leave no trace in the
  // result.
  EXPECT_EQ(composeCpuString(5, "Yonah", "Intel", 6, 14), "Yonah");
  EXPECT_EQ(reportFileName(ReportKind::Benchmark, "2.9.4", tag),
            "CompareStr_2.9.4_Benchmark_Blended_SSE2_AMD_F15_M4.txt");
  EXPECT_EQ(reportFileName(ReportKind::Validation, "2.9.4", "Yonah"),
            "CompareStr_2.9.4_Validation_Yonah.txt");
  EXPECT_EQ(reportFileName(ReportKind::Results, "2.9.4", "Yonah"), "CompareStr_2.9.4_Results_Yonah.txt");
  EXPECT_EQ(runHeaderLine1(ReportKind::Benchmark, "12/20/26", "05:10:00", "tiltyard", "2.9.4", "R- Q- O+"),
            "[12/20/26 05:10:00] Running \"tiltyard\" benchmark version 2.9.4 with compiler settings: \"R- Q- O+\".");
  // The space before the colon in "CPU :" is part of the expected text.
  EXPECT_EQ(runHeaderLine2("Linux (x)", "Intel Core", "SSE2"),
            "OS: \"Linux (x)\". CPU :\"Intel Core / SSE2\".");
}

}  // namespace
