// The switches C, B and V of the command line.
#include <gtest/gtest.h>

#include "workbench/command_line.h"

using namespace workbench;

namespace {

// All three flags are compared for every row, so a switch set by mistake fails as surely as one
// that was missed.
TEST(Switches, DashOrSlashAnyCaseAnyOrderOthersIgnored) {
  struct Case {
    std::vector<std::string> params;
    bool c, b, v;
  };
  // The second row gives V before B, which shows that order does not matter.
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

}  // namespace
