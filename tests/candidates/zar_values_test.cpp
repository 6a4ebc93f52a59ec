// The ZAR candidates beyond the value table, over all four copies of each:
// the exact value at every position and length (+p / -p at the first
// differing position for the compiled ones, -1 / 0 / +1 for the hand-written
// ones); which of them answer equal references at once; and a usable x87
// unit after every call of the MMX ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "candidates/candidate_table.h"
#include "platform/byte_string.h"
#include "platform/fault_guard.h"
#include "tests/candidates/pages.h"
#include "tests/candidates/value_tables.h"

using platform::ByteString;

namespace {

const char* const kPas[] = {"CompareStr_ZAR_Pas_11", "CompareStr_ZAR_Pas_12"};
const char* const kSigned[] = {"CompareStr_ZAR_IA32_20", "CompareStr_ZAR_MMX_3",
                               "CompareStr_ZAR_MMX_4", "CompareStr_ZAR_MMX_5",
                               "CompareStr_ZAR_SSE2_3"};
const char* const kMmx[] = {"CompareStr_ZAR_MMX_3", "CompareStr_ZAR_MMX_4",
                            "CompareStr_ZAR_MMX_5"};

using testsupport::copiesOf;

ByteString str(std::string_view bytes) { return ByteString::fromBytes(bytes); }

// Every length pair up to 40, a difference at every position of the common
// part (or none), both orders: this walks every exit of the word and block
// loops. The compiled ones answer +-p (+-1 at the first character or when the
// lengths decide), the others +-1.
TEST(ZarValues, ExactValueAtEveryPositionAndLength) {
  struct Algorithm {
    const char* name;
    bool positional;
  };
  std::vector<Algorithm> algorithms;
  for (const char* a : kPas) algorithms.push_back({a, true});
  for (const char* a : kSigned) algorithms.push_back({a, false});
  for (const Algorithm& algorithm : algorithms) {
    for (const candidates::CandidateEntry& copy : copiesOf(algorithm.name)) {
      for (int n1 = 1; n1 <= 40; ++n1) {
        for (int n2 = 1; n2 <= 40; ++n2) {
          const int m = std::min(n1, n2);
          for (int diff = -1; diff < m; ++diff) {
            std::string a(n1, 'q'), b(n2, 'q');
            for (int i = 0; i < n1; ++i) a[i] = static_cast<char>('A' + i % 23);
            for (int i = 0; i < n2; ++i) b[i] = static_cast<char>('A' + i % 23);
            if (diff >= 0) b[diff] = '\xF0';  // above every other character
            const ByteString s1 = str(a), s2 = str(b);
            int expected = diff >= 0 ? -1 : (n1 > n2) - (n1 < n2);
            if (algorithm.positional && diff >= 1) expected = -(diff + 1);
            ASSERT_EQ(copy.function(s1.ref(), s2.ref()), expected)
                << copy.shownName << " lengths " << n1 << "/" << n2 << " diff " << diff;
            ASSERT_EQ(copy.function(s2.ref(), s1.ref()), -expected)
                << copy.shownName << " lengths " << n2 << "/" << n1 << " diff " << diff;
          }
        }
      }
    }
  }
}

// A reference at the very start of a page whose predecessor is inaccessible:
// reading its length word faults. Candidates that answer equal references at
// once return 0 without touching it; the others compare in full and fault.
class HeaderlessReference {
 public:
  HeaderlessReference() : pages_(2) { pages_.denyAccess(0); }
  const char* ref() const { return pages_.data() + testsupport::Pages::pageSize(); }

 private:
  testsupport::Pages pages_;
};

TEST(ZarValues, EqualReferences) {
  struct Expectation {
    const char* algorithm;
    bool zeroAtOnce;
  };
  const Expectation expectations[] = {
      {"CompareStr_ZAR_Pas_11", false}, {"CompareStr_ZAR_Pas_12", true},
      {"CompareStr_ZAR_IA32_20", false}, {"CompareStr_ZAR_MMX_3", true},
      {"CompareStr_ZAR_MMX_4", true},   {"CompareStr_ZAR_MMX_5", false},
      {"CompareStr_ZAR_SSE2_3", false},
  };
  const ByteString hello = str("hello, equal references");
  const HeaderlessReference headerless;
  for (const Expectation& e : expectations) {
    for (const candidates::CandidateEntry& copy : copiesOf(e.algorithm)) {
      EXPECT_EQ(copy.function(hello.ref(), hello.ref()), 0) << copy.shownName;
      EXPECT_EQ(copy.function(hello.ref(), hello.uniqueHeapCopy().ref()), 0) << copy.shownName;
      auto call = [&] { return copy.function(headerless.ref(), headerless.ref()); };
      if (e.zeroAtOnce)
        EXPECT_EQ(platform::guarded(call), 0) << copy.shownName;
      else
        EXPECT_THROW(platform::guarded(call), platform::ProcessorFault) << copy.shownName;
    }
  }
}

// With the process control word an x87 stack left full by MMX code makes the
// next load an unmasked invalid operation, so a missing EMMS shows as a fault
// or a wrong product. Pairs reach every way out: no block, equal blocks, a
// differing block, equal references.
TEST(ZarValues, X87UsableAfterEveryMmxCall) {
  const ByteString longA = str("abcdefghijklmnopqrs"), longB = str("abcdefghXjklmnopqrs");
  const ByteString shortA = str("abc"), shortB = str("abd");
  const std::pair<const ByteString*, const ByteString*> pairs[] = {
      {&shortA, &shortB}, {&longA, &longA}, {&longA, &longB}, {&longB, &longA}, {&longA, &shortA}};
  for (const char* algorithm : kMmx) {
    for (const candidates::CandidateEntry& copy : copiesOf(algorithm)) {
      for (const auto& [s1, s2] : pairs) {
        long double product = 0;
        ASSERT_NO_THROW(product = platform::guarded([&] {
                          copy.function(s1->ref(), s2->ref());
                          volatile long double x = 2, y = 3;
                          return x * y;
                        }))
            << copy.shownName << " '" << s1->bytes() << "' vs '" << s2->bytes() << '\'';
        EXPECT_EQ(product, 6.0L) << copy.shownName;
      }
    }
  }
}

}  // namespace
