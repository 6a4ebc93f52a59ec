// Product names of processors without a brand string.
#include <gtest/gtest.h>

#include "sysinfo/SystemInfoUnit.h"

namespace {

// The pairs probe the edges of the name lists: Intel family 6 has a name for model 13, while its
// neighbours 12 and 14 must give an empty text rather than the nearest name. A vendor string that
// differs in one letter's case gets nothing even for that listed pair.
TEST(GetCPUName, NamesKnownFamiliesAndModels) {
  struct Case {
    const char* vendor;
    // Extended digits sit in front of the base digit instead of being added: 31 is 1 * 16 + 15,
    // and 43 is 2 * 16 + 11.
    int family, model;
    const char* name;
  };
  const Case cases[] = {
      {"GenuineIntel", 4, 0, "Intel 486 DX"},
      {"GenuineIntel", 4, 1, "Intel 486 DX"},
      {"GenuineIntel", 4, 6, ""},
      {"GenuineIntel", 5, 2, "Intel Pentium"},
      {"GenuineIntel", 5, 3, ""},
      {"GenuineIntel", 5, 8, "Intel Mobile Pentium MMX"},
      {"GenuineIntel", 6, 12, ""},
      {"GenuineIntel", 6, 13, "Intel Pentium M [Dothan]"},
      {"GenuineIntel", 6, 14, ""},
      {"GenuineIntel", 15, 2, "Pentium 4 [Northwood]"},
      {"GenuineIntel", 15, 4, "Pentium 4 [Prescott]"},
      {"GenuineIntel", 15, 5, ""},
      {"GenuineIntel", 31, 2, ""},  // extended family 1
      {"AuthenticAMD", 4, 15, "AMD Am5x86-WB"},
      {"AuthenticAMD", 5, 13, "AMD K6-2+ / K6-III+"},
      {"AuthenticAMD", 6, 6, "AMD Athlon [Palamino]"},
      {"AuthenticAMD", 6, 9, ""},
      {"AuthenticAMD", 15, 4, "AMD Athlon 64"},
      {"AuthenticAMD", 15, 5, "AMD Athlon 64 FX / Opteron"},
      {"AuthenticAMD", 15, 43, ""},  // extended model 2, base model 11
      {"AuthenticAMD", 31, 4, ""},
      {"CentaurHauls", 6, 7, ""},
      {"CyrixInstead", 5, 4, ""},
      {"Genuineintel", 6, 13, ""},  // letter case matters
      {"", 6, 13, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetCPUName(c.vendor, c.family, c.model), c.name)
        << c.vendor << " " << c.family << " " << c.model;
}

}  // namespace
