// Exact results of the CompareStrYEBUnit candidates, every copy: the byte,
// pair and length differences each algorithm returns, whatever junk follows
// the zero byte, and the first-byte-before-length order on strings whose
// length word holds 0.
#include <gtest/gtest.h>


#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "candidates/candidate_table.h"
#include "platform/fault_guard.h"
#include "tests/candidates/pages.h"
#include "tests/candidates/value_tables.h"

using namespace std::literals;

namespace {

// Which value column of the case table an algorithm follows.
enum Column { kPas1, kIa32_12, kIa32_14, kBaselineValue };

struct Algorithm {
  const char* shortName;
  Column column;
};

const Algorithm kAlgorithms[] = {
    {"CompareStr_YEB_PAS_1", kPas1},           {"CompareStr_YEB_IA32_12", kIa32_12},
    {"CompareStr_YEB_IA32_14", kIa32_14},      {"CompareStr_YEB_IA32_15", kBaselineValue},
    {"CompareStr_YEB_IA32_16", kBaselineValue}, {"CompareStr_YEB_IA32_17", kBaselineValue},
};

using testsupport::copiesOf;

// A string in storage of its own: header, characters, the zero byte, then
// `junk` up to the end of the aligned word. storedLength < 0 stores the true
// length.
class StoredString {
 public:
  StoredString(std::optional<std::string_view> bytes, unsigned char junk,
               std::int32_t storedLength = -1) {
    if (!bytes) return;
    words_.assign(2 + (bytes->size() + 1 + 3) / 4, 0);
    auto* base = reinterpret_cast<unsigned char*>(words_.data());
    std::int32_t header[2] = {1, storedLength < 0 ? static_cast<std::int32_t>(bytes->size())
                                                  : storedLength};
    std::memcpy(base, header, 8);
    std::memcpy(base + 8, bytes->data(), bytes->size());
    std::memset(base + 8 + bytes->size(), junk, words_.size() * 4 - 8 - bytes->size());
    base[8 + bytes->size()] = 0;
    ref_ = reinterpret_cast<const char*>(base + 8);
  }
  const char* ref() const { return ref_; }

 private:
  std::vector<std::uint32_t> words_;
  const char* ref_ = nullptr;
};

struct Case {
  std::optional<std::string_view> s1, s2;
  std::int32_t expected[4];  // by Column
};

// S1, S2, then PAS_1, IA32_12, IA32_14, IA32_15/16/17 (the baseline's value).
const Case kCases[] = {
    {"abc"sv, "abd"sv, {-256, -256, -256, -1}},
    {"a"sv, "ab"sv, {-98, -98, -98, -1}},
    {"ab"sv, "abc"sv, {-1, -1, -1, -1}},
    {"abc"sv, "abcd"sv, {-100, -100, -100, -1}},
    {"abcd"sv, "abcde"sv, {-1, -1, -1, -1}},
    {"abcde"sv, "abcdef"sv, {-102, -102, -1, -1}},
    {"abxd"sv, "abyd"sv, {-256, -256, -256, -1}},
    {"abcdxz"sv, "abcdyz"sv, {-256, -256, -1, -1}},
    {"acxx"sv, "abyy"sv, {1, 1, 1, 1}},
    {"b"sv, "abc"sv, {1, 1, 1, 1}},
    {"\xFF"sv, "\x01"sv, {254, 254, 254, 254}},
    {std::nullopt, "xyz"sv, {-3, -3, -3, -3}},
    {"abc"sv, std::nullopt, {3, 3, 3, 3}},
    {std::nullopt, std::nullopt, {0, 0, 0, 0}},
    {"a\0b"sv, "a\0c"sv, {-256, -256, -256, -1}},
    {"abcdefghij"sv, "abcdefghiX"sv, {18, 18, 18, 18}},
    {"hello"sv, "hello"sv, {0, 0, 0, 0}},
    // A zero byte inside the longer string at the shorter one's length.
    {"b"sv, "b\0a\0"sv, {-3, -3, -3, -3}},
    // Bytes 2 and 3 of a word in the scan: used from k = -3 on, not after.
    {"abcdefgh"sv, "abcdefXh"sv, {3840, 3840, 15, 15}},
    {"abcdefg"sv, "abcdefX"sv, {3840, 3840, 15, 15}},
    {"abcdef"sv, "abcdefX"sv, {-1, -1, -1, -1}},
    {"abcdefghijklmnopqrstu"sv, "abcdefghijklmnopqrXtu"sv, {6912, 6912, 27, 27}},
};

std::string show(const std::optional<std::string_view>& s) {
  return s ? "'" + std::string(*s) + "'" : "null";
}

class YebValues : public testing::TestWithParam<Algorithm> {};

TEST_P(YebValues, EveryCaseEveryCopyWhateverFollowsTheZeroByte) {
  const auto copies = copiesOf(GetParam().shortName);
  ASSERT_EQ(copies.size(), 4u);
  for (unsigned char junk : {0x00, 0xFF, 0x5A}) {
    for (const Case& c : kCases) {
      StoredString s1(c.s1, junk), s2(c.s2, junk);
      for (const candidates::CandidateEntry& e : copies)
        EXPECT_EQ(e.function(s1.ref(), s2.ref()), c.expected[GetParam().column])
            << e.shownName << " " << show(c.s1) << " vs " << show(c.s2) << " junk " << int(junk);
    }
  }
}

// The first stored bytes are compared before the lengths: a string whose
// length word holds 0 is empty only against an equal first byte.
TEST_P(YebValues, StoredLengthZeroAfterTheFirstByte) {
  StoredString zzz("zzz"sv, 0, 0), zyy("zyyyyyyyyyyyyy"sv, 0, 0), otherZzz("zzz"sv, 0, 0);
  StoredString abc("abc"sv, 0), z14("zzzzzzzzzzzzzz"sv, 0);
  for (const candidates::CandidateEntry& e : copiesOf(GetParam().shortName)) {
    EXPECT_EQ(e.function(zzz.ref(), abc.ref()), 'z' - 'a') << e.shownName;
    EXPECT_EQ(e.function(zyy.ref(), z14.ref()), -14) << e.shownName;
    EXPECT_EQ(e.function(z14.ref(), zyy.ref()), 14) << e.shownName;
    EXPECT_EQ(e.function(zzz.ref(), otherZzz.ref()), 0) << e.shownName;
    EXPECT_EQ(e.function(zzz.ref(), nullptr), 0) << e.shownName;
    EXPECT_EQ(e.function(nullptr, zzz.ref()), 0) << e.shownName;
  }
}

// Equal references return 0 before anything is read: an unreadable address
// passed twice does not fault.
TEST_P(YebValues, SameReferenceReadsNothing) {
  testsupport::Pages noAccess(1);
  noAccess.denyAccess(0);
  const char* ref = noAccess.data() + 16;
  for (const candidates::CandidateEntry& e : copiesOf(GetParam().shortName)) {
    std::int32_t result = -1;
    EXPECT_NO_THROW(result = platform::guarded([&] { return e.function(ref, ref); }))
        << e.shownName;
    EXPECT_EQ(result, 0) << e.shownName;
  }
}

INSTANTIATE_TEST_SUITE_P(Unit, YebValues, testing::ValuesIn(kAlgorithms),
                         [](const auto& info) { return std::string(info.param.shortName); });

}  // namespace
