// The baseline CompareStr: the values that define the contract.
#include <gtest/gtest.h>

#include "candidates/CompareStr.h"
#include "platform/byte_string.h"

using platform::ByteString;

namespace {

// Pins the baseline's exact results on ordinary, empty and null strings, then its behaviour when
// the stored length disagrees with the bytes. Strings are built from explicit byte views, so
// embedded zeros survive.
ByteString str(std::string_view bytes) { return ByteString::fromBytes(bytes); }

struct Pair {
  ByteString s1, s2;
  int expected;
};

// The first differing byte decides, unsigned: 255 - 1 = 254. Without one, the lengths do: 1 - 4 =
// -3.
TEST(Baseline, ByteDifferenceElseLengthDifference) {
  const Pair cases[] = {
      {{}, {}, 0},
      {str("abc"), str("abd"), -1},
      {str("b"), str("a"), 1},
      {str("ab"), str("abc"), -1},
      {{}, str("xyz"), -3},
      {str("abc"), {}, 3},
      {str("\xFF"), str("\x01"), 254},
      {str(std::string_view("a\0b", 3)), str(std::string_view("a\0c", 3)), -1},
      {str("hello"), str("hello"), 0},
      {str("a"), str("abcd"), -3},
  };
  for (const Pair& c : cases)
    EXPECT_EQ(CompareStr(c.s1.ref(), c.s2.ref()), c.expected)
        << '\'' << c.s1.bytes() << "' vs '" << c.s2.bytes() << '\'';
}

TEST(Baseline, StoredLengthZeroIsEmpty) {
  ByteString zeros = str("zzzzzzzzzzzzzz").uniqueHeapCopy();
  // The 14 bytes stay in place, so a result of 0 against null shows that the length word decides,
  // not the content.
  zeros.overwriteLengthWord(0);
  ByteString other = str("zzzzzzzzzzzzzz").uniqueHeapCopy();
  other.overwriteLengthWord(0);
  EXPECT_LT(CompareStr(zeros.ref(), str("zzzzzzzzzzzzzz").ref()), 0);
  EXPECT_EQ(CompareStr(zeros.ref(), nullptr), 0);
  EXPECT_EQ(CompareStr(nullptr, zeros.ref()), 0);
  EXPECT_EQ(CompareStr(zeros.ref(), other.ref()), 0);
}

}  // namespace
