// What a command-line benchmark says about the conditions of its timings:
// the spoilers in one line, the unstable entries in one paragraph.
#include "workbench/machine_facts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Compares the two texts as whole strings, from empty input, which gives an empty text, up to
// seven unstable entries handed over out of order.
TEST(RunWarnings, SpoilersInOneLineAndUnstableEntriesWidestFirstInOneParagraph) {
  EXPECT_EQ(workbench::timingSpoilersLine({}), "");
  EXPECT_EQ(workbench::timingSpoilersLine({"a load average of 2.50", "a hypervisor"}),
            "tiltyard: timings may be spoiled by a load average of 2.50 and a hypervisor.\n");

  EXPECT_EQ(workbench::unstableEntriesParagraph({}, 3, 5.0), "");
  std::vector<workbench::UnstableEntry> entries;
  // The name cuts the spread to a whole number: 12.5 gives E12 and 5.5 gives E5.
  for (double spread : {6.0, 12.5, 7.0, 30.0, 5.5, 8.0}) entries.push_back({"E" + std::to_string(int(spread)), spread});
  entries.push_back({"Failed", std::nullopt});
  const std::string text = workbench::unstableEntriesParagraph(entries, 1, 5.0);
  // The entry without a spread is the 9999 case and leads, ahead of the widest spread. Five of the
  // seven are named; E6 and E5 are the "2 more".
  EXPECT_EQ(text,
            "tiltyard: 7 entries are unstable (a 9999 line, or a spread above 5.0 % between reruns): "
            "Failed (9999), E30 (30.0 %), E12 (12.5 %), E8 (8.0 %), E7 (7.0 %) and 2 more. Their figures "
            "may not rank them: rerun with more rounds (--rounds 3) or on an idle machine.\n");
  EXPECT_NE(workbench::unstableEntriesParagraph({{"X", 9.0}}, 3, 5.0).find("1 entry is unstable"),
            std::string::npos);
}

}  // namespace
