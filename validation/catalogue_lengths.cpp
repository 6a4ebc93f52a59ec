// Tests 1 to 7, 15 and 20: fixed pairs, and strings that grow one byte per
// iteration at their end or their front, so that lengths, prefixes, zero
// bytes and equal references are all met.
#include "validation/candidate_call.h"
#include "validation/catalogue.h"
#include "validation/catalogue_scratch.h"
#include "validation/catalogue_support.h"

using platform::ByteString;
using platform::ByteStringConstant;
using validation::callCandidate;
using validation::reportFailure;
using validation::sign;

namespace {

// The template argument counts the bytes without the literal's terminating zero, so it must change
// together with the text: "Aq" is 2, "aww" is 3.
constexpr ByteStringConstant<1> kA{"A"};
constexpr ByteStringConstant<1> kB{"B"};
constexpr ByteStringConstant<2> kBB{"BB"};
constexpr ByteStringConstant<3> kCCC{"CCC"};
constexpr ByteStringConstant<4> kDDDD{"DDDD"};
constexpr ByteStringConstant<5> kEEEEE{"EEEEE"};
constexpr ByteStringConstant<6> kFFFFFF{"FFFFFF"};
constexpr ByteStringConstant<7> kGGGGGGG{"GGGGGGG"};
constexpr ByteStringConstant<8> kHHHHHHHH{"HHHHHHHH"};
constexpr ByteStringConstant<9> kIIIIIIIII{"IIIIIIIII"};
constexpr ByteStringConstant<1> kLowerA{"a"};
constexpr ByteStringConstant<3> kAww{"aww"};
constexpr ByteStringConstant<2> kAq{"Aq"};

// Tests 5 and 6: S1 < S2 expected when `expected` is negative, > when
// positive; the pair grows at its front after each check.
bool prefixedPairKeepsItsOrder(std::int32_t VALIDATENO, const ByteString& first,
                               const ByteString& second, int expected) {
  validation::ScratchLease scratch;
  // Assigns the slot in the scratch and binds the name to that same slot, so the prepends below
  // grow the scratch string and not the caller's argument.
  ByteString& S1 = scratch->S1 = first;
  ByteString& S2 = scratch->S2 = second;
  // At J1 the pair shares J1 - 1 leading bytes, so the deciding byte moves from offset 0 to offset
  // 999. The cast keeps the low byte only: J1 = 256, 512 and 768 put zero bytes into the prefix,
  // which a comparison that stops at zero would trip over.
  for (std::uint32_t J1 = 1; J1 <= MAXSTRINGSIZE; ++J1) {
    // The result is reduced to its sign first, because a candidate may return any magnitude;
    // `expected` must therefore be exactly -1 or 1.
    if (sign(callCandidate(S1.ref(), S2.ref())) != expected)
      return reportFailure(VALIDATENO, S1, S2);
    S1.prepend(static_cast<char>(J1));
    S2.prepend(static_cast<char>(J1));
  }
  return true;
}

}  // namespace

bool Validate1() {
  constexpr std::int32_t VALIDATENO = 1;
  // An empty pair of braces makes a default ByteString, which passes a null reference. The first
  // three checks thus cover null on both sides, on the right and on the left.
  struct Check {
    ByteString S1, S2;
    int expected;
  };
  const ByteString A = ByteString::constant(kA);
  const ByteString B = ByteString::constant(kB);
  // From check 6 on both arguments are one stored constant: equal references.
  const Check checks[] = {
      {{}, {}, 0},
      {A, {}, 1},
      {{}, A, -1},
      {A, B, -1},
      {B, A, 1},
      {A, A, 0},
      {ByteString::constant(kBB), ByteString::constant(kBB), 0},
      {ByteString::constant(kCCC), ByteString::constant(kCCC), 0},
      {ByteString::constant(kDDDD), ByteString::constant(kDDDD), 0},
      {ByteString::constant(kEEEEE), ByteString::constant(kEEEEE), 0},
      {ByteString::constant(kFFFFFF), ByteString::constant(kFFFFFF), 0},
      {ByteString::constant(kGGGGGGG), ByteString::constant(kGGGGGGG), 0},
      {ByteString::constant(kHHHHHHHH), ByteString::constant(kHHHHHHHH), 0},
      {ByteString::constant(kIIIIIIIII), ByteString::constant(kIIIIIIIII), 0},
  };
  for (const Check& check : checks)
    if (sign(callCandidate(check.S1.ref(), check.S2.ref())) != check.expected)
      return reportFailure(VALIDATENO, check.S1, check.S2);
  return true;
}

bool Validate2() {
  constexpr std::int32_t VALIDATENO = 2;
  constexpr std::int32_t RUNNOMAX = 10000;
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1;
  const ByteString S2;
  for (std::int32_t I = 1; I <= RUNNOMAX; ++I) {
    S1.append('A');
    if (!(callCandidate(S1.ref(), S2.ref()) > 0)) return reportFailure(VALIDATENO, S1, S2);
    if (!(callCandidate(S2.ref(), S1.ref()) < 0)) return reportFailure(VALIDATENO, S2, S1);
    if (callCandidate(S1.ref(), S1.ref()) != 0) return reportFailure(VALIDATENO, S1, S1);
  }
  return true;
}

bool Validate3() {
  constexpr std::int32_t VALIDATENO = 3;
  constexpr std::int32_t RUNNOMAX1 = 100;
  constexpr std::int32_t RUNNOMAX2 = 100;
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1;
  ByteString& S2 = scratch->S2;
  // S1 starts afresh for each length of S2, while S2 keeps its bytes and gains one per round. '/'
  // is 47 and 'A' is 65, so S1 must win even at I1 = 100, I2 = 1, where it is 99 bytes shorter.
  for (std::int32_t I1 = 1; I1 <= RUNNOMAX1; ++I1) {
    S1 = ByteString();
    S2.append('/');
    for (std::int32_t I2 = 1; I2 <= RUNNOMAX2; ++I2) {
      S1.append('A');
      if (!(callCandidate(S1.ref(), S2.ref()) > 0)) return reportFailure(VALIDATENO, S1, S2);
      if (!(callCandidate(S2.ref(), S1.ref()) < 0)) return reportFailure(VALIDATENO, S2, S1);
      if (callCandidate(S1.ref(), S1.ref()) != 0) return reportFailure(VALIDATENO, S1, S1);
    }
  }
  return true;
}

bool Validate4() {
  constexpr std::int32_t VALIDATENO = 4;
  // One stored constant at first: the first call gets equal references; the
  // first append gives each string storage of its own.
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1 = ByteString::constant(kA);
  ByteString& S2 = scratch->S2 = ByteString::constant(kA);
  for (std::uint32_t J1 = 1; J1 <= MAXSTRINGSIZE; ++J1) {
    // The result is kept before the strings grow, since it belongs to the pair of J1 bytes: 1 on
    // the first pass, 1000 on the last.
    std::int32_t I = callCandidate(S1.ref(), S2.ref());
    S1.append(static_cast<char>(J1));
    S2.append(static_cast<char>(J1));
    // Reported as they stand now, one byte longer than the compared pair.
    if (I != 0) return reportFailure(VALIDATENO, S1, S2);
  }
  return true;
}

bool Validate5() {
  constexpr std::int32_t VALIDATENO = 5;
  return prefixedPairKeepsItsOrder(VALIDATENO, ByteString::constant(kA), ByteString::constant(kB),
                                   -1);
}

// The mirror of test 5: a candidate that gives the same sign whatever the order of its arguments
// cannot pass both.
bool Validate6() {
  constexpr std::int32_t VALIDATENO = 6;
  return prefixedPairKeepsItsOrder(VALIDATENO, ByteString::constant(kB), ByteString::constant(kA),
                                   1);
}

bool Validate7() {
  constexpr std::int32_t VALIDATENO = 7;
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1 = ByteString::constant(kLowerA);
  ByteString& S2 = scratch->S2 = ByteString::constant(kA);
  for (std::uint32_t J1 = 1; J1 <= MAXSTRINGSIZE; ++J1) {
    // Both calls must come before the prepends so that they judge the same pair. 'a' is 97 and 'A'
    // is 65, so a candidate that folds case would return 0 here and fail.
    std::int32_t Iref = CompareStr(S1.ref(), S2.ref());
    std::int32_t I = callCandidate(S1.ref(), S2.ref());
    S1.prepend(static_cast<char>(J1));
    S2.prepend(static_cast<char>(J1));
    if (sign(I) != sign(Iref)) return reportFailure(VALIDATENO, S1, S2);
  }
  return true;
}

bool Validate15() {
  constexpr std::int32_t VALIDATENO = 15;
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1 = ByteString::constant(kAww);
  ByteString& S2 = scratch->S2 = ByteString::constant(kAq);
  // The strings differ in length as well, 3 against 2 bytes at first and 1002 against 1001 at the
  // last call, but 'a' against 'A' right after the prefix already decides.
  for (std::uint32_t J1 = 1; J1 <= MAXSTRINGSIZE; ++J1) {
    std::int32_t I = callCandidate(S1.ref(), S2.ref());
    S1.prepend(static_cast<char>(J1));
    S2.prepend(static_cast<char>(J1));
    if (!(I > 0)) return reportFailure(VALIDATENO, S1, S2);
  }
  return true;
}

bool Validate20() {
  constexpr std::int32_t VALIDATENO = 20;
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1;
  for (std::uint32_t J1 = 1; J1 <= MAXSTRINGSIZE; ++J1) {
    // Comparing before the prepend makes the first call see the empty string and the last one 999
    // bytes; the byte added at J1 = 1000 is never compared.
    if (callCandidate(S1.ref(), S1.ref()) != 0) return reportFailure(VALIDATENO, S1, S1);
    S1.prepend(static_cast<char>(J1));
  }
  return true;
}
