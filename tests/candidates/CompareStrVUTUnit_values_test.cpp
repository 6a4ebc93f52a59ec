// Exact values of CompareStr_VUT_IA32ext_1, the baseline's value in every
// case, over all four copies.
#include <gtest/gtest.h>

#include "tests/candidates/value_tables.h"

using namespace std::string_literals;
using testsupport::ValueCase;

namespace {

// Holds the candidate to the baseline's exact numbers, not just their signs, first on chosen pairs
// and then on a sweep whose model hands the baseline's value back unchanged.
constexpr auto null = std::nullopt;

TEST(CompareStrVutIa32ext1, BaselineValues) {
  // Bytes count as unsigned, so 255 - 1 gives 254. The s suffix keeps embedded zero bytes, and
  // null counts as length 0.
  const ValueCase cases[] = {
      {"abc", "abd", -1},
      {"a", "abcd", -3},
      {"b", "abc", 1},
      {null, "xyz", -3},
      {"abc", null, 3},
      {null, null, 0},
      {"\xff", "\x01", 254},
      {"a\0b"s, "a\0c"s, -1},
      {"abcdefghij", "abcdefghiX", 18},
      {"Xbcd", "Ybcd", -1},
      {"hello", "hello", 0},
  };
  testsupport::expectValues("CompareStr_VUT_IA32ext_1", cases);
}

TEST(CompareStrVutIa32ext1, SweepMatchesTheBaselineValue) {
  testsupport::expectModelOnSweep("CompareStr_VUT_IA32ext_1",
                                  [](const std::string*, const std::string*, int baseline) {
                                    return baseline;
                                  });
}

}  // namespace
