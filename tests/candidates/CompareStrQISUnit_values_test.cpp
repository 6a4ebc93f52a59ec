// Exact values of CompareStr_QIS_IA32_1 over all four copies: the baseline's
// value, except where the scan meets the shorter string's zero byte facing a
// character of the longer one, and where a stored length of 0 hides behind
// a differing first byte.
#include <gtest/gtest.h>

#include <cstring>

#include "candidates/candidate_table.h"
#include "platform/fault_guard.h"
#include "tests/candidates/guard_page.h"
#include "tests/candidates/value_tables.h"

using namespace std::string_literals;
using testsupport::GuardedString;
using testsupport::ValueCase;

namespace {

constexpr auto null = std::nullopt;

TEST(CompareStrQisIa32_1, ValuesByCase) {
  const ValueCase cases[] = {
      {"abc", "abd", -1},
      {"a", "ab", -98},
      {"ab", "abc", -99},
      {"abc", "abcd", -100},
      {"abcd", "abc", 100},
      {"abcd", "abcde", -1},
      {"abcde", "abcdef", -102},
      {"abxd", "abyd", -1},
      {"abcdxz", "abcdyz", -1},
      {"b", "abc", 1},
      {null, "xyz", -3},
      {"abc", null, 3},
      {null, null, 0},
      {"a\0b"s, "a\0c"s, -1},
      {"abcdefghij", "abcdefghiX", 18},
      {"hello", "hello", 0},
      // The longer string's zero byte at the common length is a character:
      // the scan goes past it and the lengths decide.
      {"b", "b\0a"s, -2},
      {"b\0a"s, "b", 2},
  };
  testsupport::expectValues("CompareStr_QIS_IA32_1", cases);
}

TEST(CompareStrQisIa32_1, SweepMatchesTheBaselineExceptAtTheZeroByte) {
  testsupport::expectModelOnSweep(
      "CompareStr_QIS_IA32_1", [](const std::string* s1, const std::string* s2, int baseline) {
        const std::size_t l1 = s1 ? s1->size() : 0, l2 = s2 ? s2->size() : 0;
        const std::size_t m = std::min(l1, l2);
        if (l1 == l2 || (m > 0 && std::memcmp(s1->data(), s2->data(), m) != 0)) return baseline;
        // Offset m lies in the last word read unless m is a multiple of 4.
        const int next = static_cast<unsigned char>((l1 > l2 ? *s1 : *s2)[m]);
        if (m % 4 == 0 || next == 0) return baseline;
        return l1 > l2 ? next : -next;
      });
}

TEST(CompareStrQisIa32_1, SameReferenceIsZeroWithoutReadingIt) {
  // A reference into an inaccessible page: any read would fault.
  GuardedString one("x");
  const char* unreadable = one.ref() + 4;
  for (const candidates::CandidateEntry& copy : testsupport::copiesOf("CompareStr_QIS_IA32_1")) {
    std::int32_t result = -1;
    EXPECT_NO_THROW(result = platform::guarded([&] { return copy.function(unreadable, unreadable); }))
        << copy.shownName;
    EXPECT_EQ(result, 0) << copy.shownName;
  }
}

TEST(CompareStrQisIa32_1, StoredLengthZeroIsEmptyOnlyBehindAnEqualFirstByte) {
  GuardedString zeros("zzz", 0), otherZeros("zzzzzzzzzzzzzz", 0);
  GuardedString abc("abc"), full("zzzzzzzzzzzzzz");
  for (const candidates::CandidateEntry& copy : testsupport::copiesOf("CompareStr_QIS_IA32_1")) {
    EXPECT_EQ(copy.function(zeros.ref(), abc.ref()), 'z' - 'a') << copy.shownName;
    EXPECT_EQ(copy.function(abc.ref(), zeros.ref()), 'a' - 'z') << copy.shownName;
    EXPECT_EQ(copy.function(zeros.ref(), full.ref()), -14) << copy.shownName;
    EXPECT_EQ(copy.function(full.ref(), zeros.ref()), 14) << copy.shownName;
    EXPECT_EQ(copy.function(zeros.ref(), otherZeros.ref()), 0) << copy.shownName;
    EXPECT_EQ(copy.function(zeros.ref(), nullptr), 0) << copy.shownName;
  }
}

}  // namespace
