// The validation line: name, alignment digit of the entry address, verdict.
#include "validation/validation_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "candidates/function_address.h"
#include "tests/support/misbehaving_candidates.h"

namespace {

TEST(ValidationLine, NameTabAlignmentDigitTabVerdict) {
  struct Case {
    const char* name;
    TCompareStrFunction function;
    bool passed;
    const char* line;
  };
  // The digit is the entry address modulo 16 in hex: remainder 12 gives C. The expected 4, C and 0
  // hold only while these functions keep their placement in memory.
  const Case cases[] = {
      {"CompareStrRTL", CompareStr, true, "CompareStrRTL\t4\tPassed"},
      {"AtRemainderTwelve", misbehavingReturnsAtOnce, false, "AtRemainderTwelve\tC\tFailed"},
      {"AlignedOnSixteen", misbehavingReturnsWrongSign, false, "AlignedOnSixteen\t0\tFailed"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(validation::validationLine(c.name, c.function, c.passed), c.line);
}

TEST(ValidationLine, AddressStringIsEightUpperCaseHexDigits) {
  std::string digits = candidates::functionAddressString(misbehavingReturnsAtOnce);
  ASSERT_EQ(digits.size(), 8u);
  // strtoul below would accept lower-case digits as well, so the case is checked here.
  EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // Read back in base 16, the text must give the whole address; eight digits cover a 32-bit
  // pointer.
  EXPECT_EQ(std::strtoul(digits.c_str(), nullptr, 16),
            reinterpret_cast<std::uintptr_t>(misbehavingReturnsAtOnce));
}

}  // namespace
