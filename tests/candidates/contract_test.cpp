// What every entry of the table must meet: the sign of the baseline on every
// pair, with no read beyond the storage rule, EBX, ESI, EDI and EBP preserved
// and the direction flag left clear on every call, and identical results from
// the four copies of an algorithm.
#include <gtest/gtest.h>

#include <string>

#include "candidates/candidate_table.h"
#include "platform/fault_guard.h"
#include "tests/candidates/caller_registers.h"
#include "tests/candidates/guard_page.h"

using testsupport::GuardedString;

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

class EveryEntry : public testing::TestWithParam<std::size_t> {
 protected:
  TCompareStrFunction f() const { return candidates::candidateTable()[GetParam()].function; }
  const char* name() const { return candidates::candidateTable()[GetParam()].shownName; }

  // The entry's result on (a, b); what it broke of the preserved registers
  // and the direction flag goes to `broken`.
  int call(const char* a, const char* b, std::string& broken) const {
    CallerRegisters after;
    const int result = callWithCallerRegisters(f(), a, b, &after);
    broken = brokenRegisters(after);
    return result;
  }
};

// Lengths 0 to 40 against each other, equal or differing at every position,
// both orders, each string flush against an inaccessible page.
TEST_P(EveryEntry, ReadsNothingPastTheStorageAndKeepsTheBaselineSign) {
  for (std::size_t n1 = 0; n1 <= 40; ++n1) {
    std::string base(n1, '\0');
    for (std::size_t i = 0; i < n1; ++i) base[i] = static_cast<char>('A' + i % 23);
    for (std::size_t n2 = 0; n2 <= 40; ++n2) {
      std::string other(n2, '\0');
      for (std::size_t i = 0; i < n2; ++i) other[i] = static_cast<char>('A' + i % 23);
      // -1: no difference inside the common part; else the position changed.
      for (int diff = -1; diff < static_cast<int>(std::min(n1, n2)); ++diff) {
        std::string b = other;
        if (diff >= 0) b[diff] = static_cast<char>(b[diff] + (diff % 2 ? 1 : -1));
        GuardedString s1(base), s2(b);
        int expected = sign(CompareStr(s1.ref(), s2.ref()));
        int forward = 0, backward = 0;
        std::string brokenForward, brokenBackward;
        ASSERT_NO_THROW({
          forward = platform::guarded([&] { return call(s1.ref(), s2.ref(), brokenForward); });
          backward = platform::guarded([&] { return call(s2.ref(), s1.ref(), brokenBackward); });
        }) << name() << " faulted at lengths " << n1 << "/" << n2 << " diff " << diff;
        ASSERT_EQ(brokenForward, "") << name() << " " << n1 << "/" << n2 << " diff " << diff;
        ASSERT_EQ(brokenBackward, "") << name() << " " << n2 << "/" << n1 << " diff " << diff;
        ASSERT_EQ(sign(forward), expected) << name() << " " << n1 << "/" << n2 << " diff " << diff;
        ASSERT_EQ(sign(backward), -expected) << name() << " " << n2 << "/" << n1 << " diff " << diff;
      }
    }
  }
}

TEST_P(EveryEntry, StoredLengthZeroCountsAsEmpty) {
  GuardedString zeros("zzzzzzzzzzzzzz", 0), otherZeros("zzzzzzzzzzzzzz", 0);
  GuardedString full("zzzzzzzzzzzzzz");
  std::string broken;
  EXPECT_LT(call(zeros.ref(), full.ref(), broken), 0) << name();
  EXPECT_EQ(broken, "") << name();
  EXPECT_EQ(call(zeros.ref(), nullptr, broken), 0) << name();
  EXPECT_EQ(broken, "") << name();
  EXPECT_EQ(call(nullptr, zeros.ref(), broken), 0) << name();
  EXPECT_EQ(broken, "") << name();
  EXPECT_EQ(call(zeros.ref(), otherZeros.ref(), broken), 0) << name();
  EXPECT_EQ(broken, "") << name();
}

INSTANTIATE_TEST_SUITE_P(Table, EveryEntry,
                         testing::Range<std::size_t>(0, candidates::kCandidateCount),
                         [](const auto& info) {
                           return std::string(candidates::candidateTable()[info.param].shownName);
                         });

}  // namespace
