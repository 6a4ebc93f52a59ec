// Decimal conversion as scores are read back from report lines.
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace {

TEST(StrToFloat, AcceptsSignDigitsSeparatorExponentAndRejectsTheRest) {
  struct Case {
    const char* text;
    double value;
  };
  // The expected values all have exact binary forms, so comparing with EXPECT_EQ needs no
  // tolerance.
  for (const Case& c : {Case{"2110", 2110}, Case{"-5", -5}, Case{"+1.5", 1.5}, Case{"1e3", 1000},
                        Case{"2.5E-1", 0.25}, Case{" 42 ", 42}, Case{"9999", 9999}, Case{".5", 0.5}})
    EXPECT_EQ(platform::StrToFloat(c.text), c.value) << c.text;
  // The whole text must be a number: "1e" lacks its exponent digits, "0x10" is refused although
  // C's strtod reads it, and "1,5" fails because the separator is a point here.
  for (const char* bad : {"Passed", "", "1.2.3", "1e", "12a", "--1", "0x10", "1,5"}) {
    try {
      platform::StrToFloat(bad);
      ADD_FAILURE() << bad;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid floating point value");
    }
  }
}

TEST(FloatToStrFixed, FixedDecimalsNoSeparators) {
  EXPECT_EQ(platform::FloatToStrFixed(1020, 0), "1020");
  EXPECT_EQ(platform::FloatToStrFixed(99999999, 0), "99999999");
  // Rounding carries into the whole part, and the zero decimal is kept.
  EXPECT_EQ(platform::FloatToStrFixed(1.96, 1), "2.0");
  EXPECT_EQ(platform::FloatToStrFixed(0, 1), "0.0");
}

TEST(DecimalText, CommaSeparatorReadsAndShowsWithComma) {
  double value = 0;
  EXPECT_TRUE(platform::TryStrToFloat("2,5", value, ','));
  EXPECT_EQ(value, 2.5);
  // The given separator replaces the point and is not accepted beside it; failure comes back as
  // false, not as an exception.
  EXPECT_FALSE(platform::TryStrToFloat("2.5", value, ','));
  EXPECT_EQ(platform::FloatToStrFixed(1.96, 1, ','), "2,0");
}

TEST(CheckedDivide, UndefinedQuotientsRaiseThePlatformErrors) {
  EXPECT_EQ(platform::checkedDivide(6, 3), 2);
  // Plain floating-point division would quietly give NaN here and infinity below.
  EXPECT_THROW(platform::checkedDivide(0, 0), platform::Exception);
  EXPECT_THROW(platform::checkedDivide(1, 0), platform::Exception);
}

}  // namespace
