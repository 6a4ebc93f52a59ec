// The 8-bit string: the layout candidates read, constants, copy-on-write and
// the operations the validation catalogue and the data sets use.
#include "platform/byte_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using platform::ByteString;
using platform::ByteStringConstant;

namespace {

// Reads the 32-bit word that lies `words` words before the first character: 1 is the length, 2 the
// reference count. The string must not be empty, since its reference would be null.
std::int32_t wordBefore(const ByteString& s, int words) {
  std::int32_t w;
  std::memcpy(&w, s.ref() - 4 * words, 4);
  return w;
}

constexpr ByteStringConstant<3> kAbc("abc");
constexpr ByteStringConstant<0> kEmpty("");

TEST(ByteString, EmptyStringIsTheNullReference) {
  EXPECT_EQ(ByteString().ref(), nullptr);
  EXPECT_EQ(ByteString::fromBytes("", 0).ref(), nullptr);
  EXPECT_EQ(ByteString::constant(kEmpty).ref(), nullptr);
  EXPECT_EQ(ByteString().length(), 0);
}

TEST(ByteString, HeapLayoutLengthCountZeroByteAlignmentAndPadding) {
  // Lengths 1 to 9 meet every remainder modulo 4. The padding loop ends at n + 1 rounded up to a
  // multiple of 4: for n = 3 it checks byte 3 alone, for n = 4 bytes 4 to 7.
  for (std::size_t n = 1; n <= 9; ++n) {
    std::string text(n, 'q');
    ByteString s = ByteString::fromBytes(text);
    ASSERT_NE(s.ref(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s.ref()) % 4, 0u);
    EXPECT_EQ(wordBefore(s, 1), static_cast<std::int32_t>(n));  // length at -4
    EXPECT_EQ(wordBefore(s, 2), 1);                             // count at -8
    // Zero byte and the rest of its aligned word are present and zero.
    for (std::size_t i = n; i < (n + 1 + 3) / 4 * 4; ++i) EXPECT_EQ(s.ref()[i], 0) << n;
  }
}

TEST(ByteString, ConstantsHaveCountMinusOneAndZeroPadding) {
  ByteString s = ByteString::constant(kAbc);
  EXPECT_EQ(s.ref(), kAbc.chars);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s.ref()) % 4, 0u);
  EXPECT_EQ(wordBefore(s, 1), 3);
  EXPECT_EQ(wordBefore(s, 2), -1);
  EXPECT_EQ(s.ref()[3], 0);
  ByteString copy = s;  // shares, count stays -1
  EXPECT_EQ(copy.ref(), s.ref());
  EXPECT_EQ(copy.refCount(), -1);
}

TEST(ByteString, CopyOnWrite) {
  ByteString a = ByteString::fromBytes("xy");
  ByteString b = a;
  EXPECT_EQ(a.ref(), b.ref());
  EXPECT_EQ(a.refCount(), 2);
  // The storage is shared at this point, so the append must move b to its own copy and drop a's
  // count from 2 back to 1.
  b.append('z');
  EXPECT_NE(a.ref(), b.ref());
  EXPECT_EQ(a.bytes(), "xy");
  EXPECT_EQ(b.bytes(), "xyz");
  EXPECT_EQ(a.refCount(), 1);

  ByteString c = ByteString::constant(kAbc);
  c.prepend('>');
  EXPECT_EQ(c.bytes(), ">abc");
  EXPECT_EQ(std::string_view(kAbc.chars, 3), "abc");  // constant untouched
}

TEST(ByteString, AppendPrependAndConcatenationKeepZeroBytesInside) {
  ByteString s;
  s.append('a');
  s.append('\0');
  s.append('b');
  s.prepend('\xFF');
  EXPECT_EQ(s.length(), 4);
  // The literal is split because "\xFFa" would read the a as another hex digit. The explicit
  // length is needed since a plain C string would end at the inner zero byte.
  EXPECT_EQ(s.bytes(), std::string_view("\xFF" "a\0b", 4));
  EXPECT_EQ(s.ref()[4], 0);
  ByteString t = s + ByteString::constant(kAbc);
  EXPECT_EQ(t.bytes(), std::string_view("\xFF" "a\0babc", 7));
  // Source and target are the same storage here, so growing it must not lose the bytes still to be
  // copied.
  s.append(s);  // appending a string to itself
  EXPECT_EQ(s.length(), 8);
  EXPECT_EQ(s.bytes().substr(4), s.bytes().substr(0, 4));
}

TEST(ByteString, GrowingByteByByteReusesSoleStorage) {
  ByteString s;
  int moves = 0;
  const char* last = nullptr;
  for (int i = 0; i < 10000; ++i) {
    s.append(static_cast<char>(i));
    // A changed address counts as a move, the first allocation included. Doubling from one byte
    // would reach 10000 in about 14 moves, well under the limit of 40.
    if (s.ref() != last) ++moves;
    last = s.ref();
    ASSERT_EQ(s.ref()[s.length()], 0);
  }
  EXPECT_EQ(s.length(), 10000);
  EXPECT_LT(moves, 40);  // geometric growth, not one move per byte
}

TEST(ByteString, UniqueHeapCopyWithLengthWordSetToZero) {
  ByteString z = ByteString::fromBytes("zzzzzzzzzzzzzz");
  ByteString copy = z.uniqueHeapCopy();
  EXPECT_NE(copy.ref(), z.ref());
  copy.overwriteLengthWord(0);
  EXPECT_NE(copy.ref(), nullptr);  // still a non-null reference
  EXPECT_EQ(copy.length(), 0);
  EXPECT_EQ(wordBefore(copy, 1), 0);
  // Read through the raw reference with the known size of 14, because the length word now says 0.
  EXPECT_EQ(std::string_view(copy.ref(), 14), "zzzzzzzzzzzzzz");  // characters stay
  EXPECT_EQ(z.length(), 14);
  // z and shared now use one block, so a new length word would change both; the call must throw,
  // as it must for a constant.
  ByteString shared = z;
  EXPECT_THROW(shared.overwriteLengthWord(0), std::logic_error);
  EXPECT_THROW(ByteString::constant(kAbc).overwriteLengthWord(0), std::logic_error);
}

}  // namespace
