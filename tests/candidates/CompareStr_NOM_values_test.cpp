// Exact values of CompareStr_NOM_IA32_3 (+1/-1 at a differing character, else
// the length difference) and CompareStr_NOM_PAS_2 (the baseline's value),
// over all four copies of each.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/candidates/value_tables.h"

using namespace std::string_literals;
using testsupport::ValueCase;

namespace {

constexpr auto null = std::nullopt;

TEST(CompareStrNomIa32_3, PlusOrMinusOneAtADifferenceElseLengthDifference) {
  const ValueCase cases[] = {
      {"abc", "abd", -1},
      {"a", "abcd", -3},
      {"b", "abc", 1},
      {null, "xyz", -3},
      {"abc", null, 3},
      {null, null, 0},
      {"\xff", "\x01", 1},
      {"a\0b"s, "a\0c"s, -1},
      {"abcdefghij", "abcdefghiX", 1},
      {"Xbcd", "Ybcd", -1},
      {"hello", "hello", 0},
      // A differing word is ordered by its first differing character, not
      // by its value as a number, and unsigned.
      {"abcz", "abda", -1},
      {"\x80" "aaa", "\x7f" "aaa", 1},
      {"abcdefgh\xff", "abcdefgh\x01", 1},
  };
  testsupport::expectValues("CompareStr_NOM_IA32_3", cases);
}

TEST(CompareStrNomIa32_3, SweepMatchesTheBaselineSignOrTheLengthDifference) {
  testsupport::expectModelOnSweep(
      "CompareStr_NOM_IA32_3", [](const std::string* s1, const std::string* s2, int baseline) {
        const std::size_t m = std::min(s1 ? s1->size() : 0, s2 ? s2->size() : 0);
        const bool differs = m > 0 && std::memcmp(s1->data(), s2->data(), m) != 0;
        return differs ? (baseline > 0) - (baseline < 0) : baseline;
      });
}

TEST(CompareStrNomPas2, BaselineValues) {
  const ValueCase cases[] = {
      {"abc", "abd", -1},
      {"abcdefghij", "abcdefghiX", 18},
      {"ab", "abc", -1},
      {"a", "ab", -1},
      {"abc", "abcd", -1},
      {"abcd", "abcde", -1},
      {"b", "abc", 1},
      {null, "xyz", -3},
      {"abc", null, 3},
      {null, null, 0},
      {"\xff", "\x01", 254},
      {"a\0b"s, "a\0c"s, -1},
      {"acxx", "abyy", 1},
      {"abxd", "abyd", -1},
      {"abcdxz", "abcdyz", -1},
      {"hello", "hello", 0},
      // Each byte of a differing word and of the tail decides in turn.
      {"abcdabcz", "abcdabca", 25},
      {"abcdefg", "abcdefz", -19},
  };
  testsupport::expectValues("CompareStr_NOM_PAS_2", cases);
}

TEST(CompareStrNomPas2, SweepMatchesTheBaselineValue) {
  testsupport::expectModelOnSweep("CompareStr_NOM_PAS_2",
                                  [](const std::string*, const std::string*, int baseline) {
                                    return baseline;
                                  });
}

}  // namespace
