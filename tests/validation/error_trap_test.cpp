// ErrorTrap: the candidate is asked once more on every failure; the box
// appears only when the window's check box is ticked, with the text cut at
// its first zero byte.
#include <gtest/gtest.h>

#include "platform/fault_guard.h"
#include "tests/support/misbehaving_candidates.h"
#include "tests/validation/counting_candidate.h"
#include "tests/validation/recording_sink.h"
#include "validation/ErrorTrap.h"
#include "validation/catalogue.h"

using platform::ByteString;

namespace {

ByteString str(std::string_view bytes) { return ByteString::fromBytes(bytes); }

class ErrorTrapTest : public testing::Test {
 protected:
  void TearDown() override { CompareStrFunction = CompareStr; }
};

TEST_F(ErrorTrapTest, MessageNamesTestPairAndResultAndEndsAtTheFirstZeroByte) {
  struct Case {
    std::int32_t number;
    ByteString s1, s2;
    const char* text;
  };
  const Case cases[] = {
      {5,
       str("\x01"
           "A"),
       str("\x01"
           "B"),
       "Function failed in Validate5 String1: \x01"
       "A String2: \x01"
       "BResult: -1"},
      {16, str("zz"), str("a"), "Function failed in Validate16 String1: zz String2: aResult: 25"},
      {21, {}, {}, "Function failed in Validate21 String1:  String2: Result: 0"},
      {12, str(std::string_view("ab\0cd", 5)), str("x"),
       "Function failed in Validate12 String1: ab"},
      {3, str("abc"), str(std::string_view("d\0e", 3)),
       "Function failed in Validate3 String1: abc String2: d"},
  };
  CompareStrFunction = CompareStr;
  for (const Case& c : cases) {
    RecordingSink sink(true);
    validation::ScopedValidationSink installed(sink);
    ErrorTrap(c.number, c.s1, c.s2);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, c.text);
    EXPECT_EQ(sink.boxes[0].caption, "Error");
  }
}

TEST_F(ErrorTrapTest, CandidateIsCalledOnceMoreWhetherOrNotABoxIsShown) {
  for (int ticked = 0; ticked <= 1; ++ticked) {
    RecordingSink sink(ticked == 1);
    validation::ScopedValidationSink installed(sink);
    CallCounter::select(misbehavingReturnsWrongSign);
    // Check 1 (empty against empty) holds even negated; check 2 fails, and
    // ErrorTrap asks once more.
    EXPECT_FALSE(Validate1());
    EXPECT_EQ(CallCounter::calls, 3);
    EXPECT_EQ(sink.boxes.size(), ticked == 1 ? 1u : 0u);
  }
  ASSERT_EQ(validation::installedValidationSink(), nullptr);
  CallCounter::select(misbehavingReturnsWrongSign);
  EXPECT_FALSE(Validate1());
  EXPECT_EQ(CallCounter::calls, 3);
}

TEST_F(ErrorTrapTest, FaultInTheRecomputationPassesOut) {
  RecordingSink sink(true);
  validation::ScopedValidationSink installed(sink);
  CompareStrFunction = misbehavingReadsNull;
  // Made outside the guard: the fault abandons the frames inside it.
  const ByteString a = str("A");
  EXPECT_THROW(platform::guarded([&] { ErrorTrap(1, a, {}); }), platform::ProcessorFault);
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
