// Exact values of every candidate algorithm, over all four copies of each
// and every way of padding the strings: one row per pair, one column per way
// the algorithms form their values (several algorithms share a column), and
// for the columns that follow a rule, that rule over a sweep of pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/candidates/value_tables.h"

using namespace std::literals;
using testsupport::Padding;

namespace {

enum class Column {
  Position,        // +-p at the first difference, position p from 1; +-1 at the first
                   // character or when the lengths decide
  Sign,            // -1, 0, +1
  Baseline,        // CompareStr's value: byte difference, else length difference
  SignOrLength,    // +-1 at a differing character, else the length difference
  Qis,             // the baseline's, but the longer string's next character where the
                   // scan meets the shorter one's zero byte inside a word
  PairDifference,  // the difference of the first differing byte pair, high byte first
  Ia32_14,         // pair differences within the first word, byte differences after
  Count
};

struct Algorithm {
  const char* shortName;
  Column column;
};

const Algorithm kAlgorithms[] = {
    {"CompareStr_ZAR_Pas_11",     Column::Position},
    {"CompareStr_ZAR_Pas_12",     Column::Position},
    {"CompareStr_ZAR_IA32_20",    Column::Sign},
    {"CompareStr_ZAR_MMX_3",      Column::Sign},
    {"CompareStr_ZAR_MMX_4",      Column::Sign},
    {"CompareStr_ZAR_MMX_5",      Column::Sign},
    {"CompareStr_ZAR_SSE2_3",     Column::Sign},
    {"CompareStr_YEB_IA32_17",    Column::Baseline},
    {"CompareStr_VUT_IA32ext_1",  Column::Baseline},
    {"CompareStr_NOM_IA32_3",     Column::SignOrLength},
    {"CompareStr_NOM_PAS_2",      Column::Baseline},
    {"CompareStr_QIS_IA32_1",     Column::Qis},
    {"CompareStr_YEB_IA32_16",    Column::Baseline},
    {"CompareStr_YEB_PAS_1",      Column::PairDifference},
    {"CompareStr_YEB_IA32_12",    Column::PairDifference},
    {"CompareStr_YEB_IA32_14",    Column::Ia32_14},
    {"CompareStr_YEB_IA32_15",    Column::Baseline},
};

struct Row {
  std::optional<std::string_view> s1, s2;  // nullopt: the null reference
  std::int32_t expected[static_cast<int>(Column::Count)];
};

constexpr auto null = std::nullopt;

const Row kRows[] = {
    //                                                  posi-   sign  base-  sign/    QIS   pair   IA32
    //                                                   tion          line length          diff    _14
    {"abc"sv,                "abd"sv,                 {    -3,    -1,    -1,    -1,    -1,  -256,  -256}},
    {"abd"sv,                "abc"sv,                 {     3,     1,     1,     1,     1,   256,   256}},
    {"a"sv,                  "ab"sv,                  {    -1,    -1,    -1,    -1,   -98,   -98,   -98}},
    {"ab"sv,                 "abc"sv,                 {    -1,    -1,    -1,    -1,   -99,    -1,    -1}},
    {"abc"sv,                "abcd"sv,                {    -1,    -1,    -1,    -1,  -100,  -100,  -100}},
    {"abcd"sv,               "abc"sv,                 {     1,     1,     1,     1,   100,   100,   100}},
    {"abcd"sv,               "abcde"sv,               {    -1,    -1,    -1,    -1,    -1,    -1,    -1}},
    {"abcde"sv,              "abcdef"sv,              {    -1,    -1,    -1,    -1,  -102,  -102,    -1}},
    {"a"sv,                  "abcd"sv,                {    -1,    -1,    -3,    -3,   -98,   -98,   -98}},
    {"abxd"sv,               "abyd"sv,                {    -3,    -1,    -1,    -1,    -1,  -256,  -256}},
    {"abcdxz"sv,             "abcdyz"sv,              {    -5,    -1,    -1,    -1,    -1,  -256,    -1}},
    {"acxx"sv,               "abyy"sv,                {     2,     1,     1,     1,     1,     1,     1}},
    // The first characters decide before the lengths.
    {"b"sv,                  "abc"sv,                 {     1,     1,     1,     1,     1,     1,     1}},
    {"Xbcd"sv,               "Ybcd"sv,                {    -1,    -1,    -1,    -1,    -1,    -1,    -1}},
    {"\xFF"sv,               "\x01"sv,                {     1,     1,   254,     1,   254,   254,   254}},
    {null,                   "xyz"sv,                 {    -1,    -1,    -3,    -3,    -3,    -3,    -3}},
    {"xyz"sv,                null,                    {     1,     1,     3,     3,     3,     3,     3}},
    {"abc"sv,                null,                    {     1,     1,     3,     3,     3,     3,     3}},
    {null,                   null,                    {     0,     0,     0,     0,     0,     0,     0}},
    {"a\0b"sv,               "a\0c"sv,                {    -3,    -1,    -1,    -1,    -1,  -256,  -256}},
    {"abcdefghij"sv,         "abcdefghiX"sv,          {    10,     1,    18,     1,    18,    18,    18}},
    {"hello"sv,              "hello"sv,               {     0,     0,     0,     0,     0,     0,     0}},
    {"abcdefgh"sv,           "abcdefgh"sv,            {     0,     0,     0,     0,     0,     0,     0}},
    // Across the 8- and 16-byte blocks of the wide loops.
    {"abcdefghijklmnop"sv,   "abcdefghijklmnop"sv,    {     0,     0,     0,     0,     0,     0,     0}},
    {"abcdefghijklmnop"sv,   "abcdefghijklmnoq"sv,    {   -16,    -1,    -1,    -1,    -1,    -1,    -1}},
    {"abcdefghijklmno"sv,    "abcdefghijklmnX"sv,     {    15,     1,    23,     1,    23,  5888,    23}},
    {"abcdefghijklmnopqrs"sv, "abcdefghijklmnopqrX"sv, {    19,     1,    27,     1,    27,  6912,    27}},
    {"abcdefghijklmnopqrs"sv, "abcdefghXjklmnopqrs"sv, {     9,     1,    17,     1,    17,  4352,    17}},
    {"abcdefghijklmnopqrs"sv, "abcdefghijklmnopqrs"sv, {     0,     0,     0,     0,     0,     0,     0}},
    {"abcdefghijklmnopqrs"sv, "abcdefghijklmnopqrst"sv, {    -1,    -1,    -1,    -1,  -116,  -116,    -1}},
    // The longer string's zero byte at the shorter one's length is a
    // character: the scan goes past it and the lengths decide.
    {"b"sv,                  "b\0a\0"sv,              {    -1,    -1,    -3,    -3,    -3,    -3,    -3}},
    {"b"sv,                  "b\0a"sv,                {    -1,    -1,    -2,    -2,    -2,    -2,    -2}},
    {"b\0a"sv,               "b"sv,                   {     1,     1,     2,     2,     2,     2,     2}},
    // Bytes 2 and 3 of a word in the scan: used from k = -3 on, not after.
    {"abcdefgh"sv,           "abcdefXh"sv,            {     7,     1,    15,     1,    15,  3840,    15}},
    {"abcdefg"sv,            "abcdefX"sv,             {     7,     1,    15,     1,    15,  3840,    15}},
    {"abcdef"sv,             "abcdefX"sv,             {    -1,    -1,    -1,    -1,   -88,    -1,    -1}},
    {"abcdefghijklmnopqrstu"sv, "abcdefghijklmnopqrXtu"sv, {    19,     1,    27,     1,    27,  6912,    27}},
    // A differing word is ordered by its first differing character, not by
    // its value as a number, and unsigned.
    {"abcz"sv,               "abda"sv,                {    -3,    -1,    -1,    -1,    -1,  -231,  -231}},
    {"\x80" "aaa"sv,         "\x7f" "aaa"sv,          {     1,     1,     1,     1,     1,     1,     1}},
    {"abcdefgh\xff"sv,       "abcdefgh\x01"sv,        {     9,     1,   254,     1,   254, 65024,   254}},
    // Each byte of a differing word and of the tail decides in turn.
    {"abcdabcz"sv,           "abcdabca"sv,            {     8,     1,    25,     1,    25,    25,    25}},
    {"abcdefg"sv,            "abcdefz"sv,             {    -7,    -1,   -19,    -1,   -19, -4864,   -19}},
};

class CandidateValues : public testing::TestWithParam<Algorithm> {};

TEST_P(CandidateValues, EveryPairEveryCopyEveryPadding) {
  const Algorithm& algorithm = GetParam();
  for (const candidates::CandidateEntry& copy : testsupport::copiesOf(algorithm.shortName)) {
    for (Padding padding : testsupport::kPaddings) {
      for (const Row& row : kRows) {
        testsupport::StoredPair pair(row.s1, row.s2, padding);
        EXPECT_EQ(testsupport::guardedCall(copy.function, pair.ref1(), pair.ref2()),
                  row.expected[static_cast<int>(algorithm.column)])
            << copy.shownName << ": " << testsupport::show(row.s1) << " vs "
            << testsupport::show(row.s2) << ", " << testsupport::describe(padding);
      }
    }
  }
}

int sign(std::int32_t value) { return (value > 0) - (value < 0); }

std::size_t length(const std::string* s) { return s ? s->size() : 0; }

// Where the common part of two strings first differs; its length when it
// does not.
std::size_t firstDifference(const std::string* s1, const std::string* s2) {
  const std::size_t m = std::min(length(s1), length(s2));
  std::size_t i = 0;
  while (i < m && (*s1)[i] == (*s2)[i]) ++i;
  return i;
}

// The rules of the columns that have one; the pair-difference columns are
// checked on the rows alone.
std::optional<testsupport::ValueModel> modelOf(Column column) {
  switch (column) {
    case Column::Position:
      return [](const std::string* s1, const std::string* s2, std::int32_t baseline) {
        const std::size_t p = firstDifference(s1, s2);
        const bool positional = p > 0 && p < std::min(length(s1), length(s2));
        return positional ? sign(baseline) * static_cast<std::int32_t>(p + 1) : sign(baseline);
      };
    case Column::Sign:
      return [](const std::string*, const std::string*, std::int32_t baseline) {
        return sign(baseline);
      };
    case Column::Baseline:
      return [](const std::string*, const std::string*, std::int32_t baseline) { return baseline; };
    case Column::SignOrLength:
      return [](const std::string* s1, const std::string* s2, std::int32_t baseline) {
        const bool differs = firstDifference(s1, s2) < std::min(length(s1), length(s2));
        return differs ? sign(baseline) : baseline;
      };
    case Column::Qis:
      return [](const std::string* s1, const std::string* s2, std::int32_t baseline) {
        const std::size_t l1 = length(s1), l2 = length(s2), m = std::min(l1, l2);
        if (l1 == l2 || firstDifference(s1, s2) < m) return baseline;
        // Offset m lies in the last word read unless m is a multiple of 4.
        const int next = static_cast<unsigned char>((l1 > l2 ? *s1 : *s2)[m]);
        if (m % 4 == 0 || next == 0) return baseline;
        return l1 > l2 ? next : -next;
      };
    default:
      return std::nullopt;
  }
}

TEST(CandidateValueRules, SweepFollowsTheRuleOfEachColumnThatHasOne) {
  for (const Algorithm& algorithm : kAlgorithms)
    if (const std::optional<testsupport::ValueModel> model = modelOf(algorithm.column))
      testsupport::expectModelOnSweep(algorithm.shortName, *model);
}

INSTANTIATE_TEST_SUITE_P(Algorithm, CandidateValues, testing::ValuesIn(kAlgorithms),
                         [](const auto& info) { return std::string(info.param.shortName); });

}  // namespace
