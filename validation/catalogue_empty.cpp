// Tests 16 to 19: non-null strings whose length word was overwritten with 0
// while their 14 "z" stay in storage. They are empty: the stored bytes
// beyond the length never count.
#include "validation/candidate_call.h"
#include "validation/catalogue.h"
#include "validation/catalogue_support.h"

using platform::ByteString;
using validation::callCandidate;
using validation::reportFailure;
using validation::sign;

ByteString S1Global;
ByteString S2Global;

namespace {

constexpr platform::ByteStringConstant<14> kFourteenZ{"zzzzzzzzzzzzzz"};

// A copy in storage of its own.
ByteString fourteenZ() { return ByteString::constant(kFourteenZ).uniqueHeapCopy(); }

ByteString fourteenZWithLengthZero() {
  ByteString s = fourteenZ();
  s.overwriteLengthWord(0);
  return s;
}

bool storedPairCompares(std::int32_t VALIDATENO, ByteString s1, ByteString s2, int expected) {
  S1Global = std::move(s1);
  S2Global = std::move(s2);
  if (sign(callCandidate(S1Global.ref(), S2Global.ref())) != expected)
    return reportFailure(VALIDATENO, S1Global, S2Global);
  return true;
}

}  // namespace

bool Validate16() {
  constexpr std::int32_t VALIDATENO = 16;
  return storedPairCompares(VALIDATENO, fourteenZWithLengthZero(), fourteenZ(), -1);
}

bool Validate17() {
  constexpr std::int32_t VALIDATENO = 17;
  return storedPairCompares(VALIDATENO, fourteenZWithLengthZero(), ByteString(), 0);
}

bool Validate18() {
  constexpr std::int32_t VALIDATENO = 18;
  return storedPairCompares(VALIDATENO, ByteString(), fourteenZWithLengthZero(), 0);
}

bool Validate19() {
  constexpr std::int32_t VALIDATENO = 19;
  return storedPairCompares(VALIDATENO, fourteenZWithLengthZero(), fourteenZWithLengthZero(), 0);
}
