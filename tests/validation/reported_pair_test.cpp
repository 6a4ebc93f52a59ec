// The pair each test hands to ErrorTrap: a candidate that answers like the
// baseline except at one chosen call, where its sign is wrong, makes the test
// report; the call right after it is ErrorTrap's, and its arguments are the
// reported pair, byte for byte, zero bytes and null references included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "candidates/CompareStr.h"
#include "tests/validation/recording_sink.h"
#include "validation/catalogue.h"

namespace {

using namespace std::string_literals;

// A string as a candidate receives it: nullopt for the null reference.
using Argument = std::optional<std::string>;
const Argument kNull = std::nullopt;

Argument argument(const char* s) {
  if (!s) return kNull;
  return std::string(s, static_cast<std::size_t>(reinterpret_cast<const std::int32_t*>(s)[-1]));
}

struct WrongAtCall {
  static inline long calls = 0;
  static inline long wrongCall = 0;
  static inline Argument reported1, reported2;
  static inline bool reportedSameReference = false;

  __attribute__((regparm(2))) static std::int32_t candidate(const char* S1, const char* S2) {
    const std::int32_t right = CompareStr(S1, S2);
    ++calls;
    if (calls == wrongCall + 1) {
      reported1 = argument(S1);
      reported2 = argument(S2);
      reportedSameReference = S1 == S2;
    }
    if (calls != wrongCall) return right;
    return right == 0 ? 1 : -right;
  }

  static void select(long call) {
    calls = 0;
    wrongCall = call;
    reported1 = reported2 = std::string("not reported");
    reportedSameReference = false;
    CompareStrFunction = candidate;
  }
};

struct ReportedPair {
  int test;
  long call;  // the call answered wrongly, counted from 1
  Argument S1, S2;
  bool sameReference;  // one reference passed as both strings
};

// Call numbers follow the loops of each test, innermost fastest; the pairs
// are the test's strings at that call (in tests 4, 7 and 15 one byte longer,
// as they stand after the iteration's extension).
const ReportedPair kReportedPairs[] = {
    {1, 3, kNull, "A", false},
    {1, 5, "B", "A", false},
    {1, 9, "DDDD", "DDDD", true},
    // Iteration 2 of test 2: S1 = "AA" against the empty S2, both orders, then itself.
    {2, 4, "AA", kNull, false},
    {2, 5, kNull, "AA", false},
    {2, 6, "AA", "AA", true},
    // Outer iteration 2 ("//"), inner iteration 3 ("AAA").
    {3, 307, "AAA", "//", false},
    {3, 308, "//", "AAA", false},
    {3, 309, "AAA", "AAA", true},
    // Compared "A" 01 02, reported after the append of 03.
    {4, 3, "A\x01\x02\x03", "A\x01\x02\x03", false},
    {5, 3, "\x02\x01" "A"s, "\x02\x01" "B"s, false},
    {6, 3, "\x02\x01" "B"s, "\x02\x01" "A"s, false},
    // Compared 02 01 "a" against 02 01 "A", reported after 03 went in front.
    {7, 3, "\x03\x02\x01" "a"s, "\x03\x02\x01" "A"s, false},
    // I1 = 65, I2 = 98.
    {8, 65 * 256 + 98 + 1, "A", "b", false},
    // I1 = 100 ("d"), I2 = 65, I3 = 66: the first check, then the second
    // with the pair the other way round.
    {9, 2 * (64 * 255 + 65) + 1, "d", "AB", false},
    {9, 2 * (64 * 255 + 65) + 2, "AB", "d", false},
    // I1 = 81, I2 = 101, I3 = 65.
    {10, (1 * 156 + 1) * 256 + 65 + 1, "QA", "e", false},
    // I1 = 1, I2 = 2, I3 = 65, I4 = 66.
    {11, ((1 * 26 + 2) * 91 + 55) * 91 + 56 + 1, "\x01" "A"s, "\x02" "B"s, false},
    // I1 = 10, I2 = 11, I3 = 65, I4 = 48, after the 14-byte common text.
    {12, (0 * 16 + 1) * 61 * 31 + 25 * 31 + 28 + 1, "AaBaCcDdwwwwww\x0a" "A"s,
     "AaBaCcDdwwwwww\x0b" "0"s, false},
    {13, 1, "a", "\\", false},
    // I1 = 11, I2 = 12, I3 = 13, I4 = 21, I5 = 25, I6 = 31: S1 has I1 as its
    // eighth byte, I3 and I5 at its end; S2 ends in I2, I4, I6.
    {14, ((((1 * 3 + 1) * 3 + 1) * 6 + 1) * 7 + 1) * 6 + 1 + 1,
     "AaBaCcD" "\x0b" "dwwwwww" "\x0d" "\x19"s, "AaBaCcDdwwwwww" "\x0c" "\x15" "\x1f"s, false},
    {15, 3, "\x03\x02\x01" "aww"s, "\x03\x02\x01" "Aq"s, false},
    // Stored length 0: a non-null reference to no bytes.
    {16, 1, "", "zzzzzzzzzzzzzz", false},
    {17, 1, "", kNull, false},
    {18, 1, kNull, "", false},
    {19, 1, "", "", false},
    // Compared and reported: bytes 02 01, one reference.
    {20, 3, "\x02\x01", "\x02\x01", true},
    // J = 2: bytes 00 01; test 23's S2 has its "k" after the first byte.
    {21, 3, "\0\x01"s, "\0\x01"s, true},
    {22, 3, "\0\x01"s, "\0\x01"s, false},
    {23, 3, "\0\x01"s, "\0k\x01"s, false},
};

class ReportedPairs : public testing::TestWithParam<ReportedPair> {
 protected:
  void TearDown() override { CompareStrFunction = CompareStr; }
};

std::string shown(const Argument& a) {
  if (!a) return "null";
  std::string out = "\"";
  for (unsigned char c : *a) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

void PrintTo(const ReportedPair& p, std::ostream* out) {
  *out << "Validate" << p.test << ", wrong at call " << p.call << ": (" << shown(p.S1) << ", "
       << shown(p.S2) << ")";
}

TEST_P(ReportedPairs, AreTheStringsOfTheFailingCheckInTheirOrder) {
  const ReportedPair& p = GetParam();
  RecordingSink sink(true);
  validation::ScopedValidationSink installed(sink);
  WrongAtCall::select(p.call);
  EXPECT_FALSE(validation::validationTests()[p.test - 1]());
  // The test stops at its first failing check: ErrorTrap's call is the last.
  EXPECT_EQ(WrongAtCall::calls, p.call + 1);
  EXPECT_EQ(shown(WrongAtCall::reported1), shown(p.S1));
  EXPECT_EQ(shown(WrongAtCall::reported2), shown(p.S2));
  EXPECT_EQ(WrongAtCall::reportedSameReference, p.sameReference);
  ASSERT_EQ(sink.boxes.size(), 1u);
  const std::string start = "Function failed in Validate" + std::to_string(p.test) + " String1: ";
  EXPECT_EQ(sink.boxes[0].text.rfind(start, 0), 0u) << sink.boxes[0].text;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ReportedPairs, testing::ValuesIn(kReportedPairs),
                         [](const auto& info) {
                           return "Validate" + std::to_string(info.param.test) + "_call" +
                                  std::to_string(info.param.call);
                         });

}  // namespace
