// The compiled ZAR candidates: a fast exit on the first character, then an
// 8-byte step of two plain word compares before a byte loop finds the
// difference. Result: +p / -p at the first differing position p, +1 / -1
// when the first characters differ or the lengths decide, 0 for equal strings.
#include <cstdint>

#include "candidates/compiled_candidate.h"

namespace {

using candidates::lengthWord;  // never read for null

// Both algorithms share this body; Pas_12 adds the equal-reference exit in
// front of it. Only the first SLengthMin characters of either string are read.
[[gnu::always_inline]] inline std::int32_t zarPasBody(const char* S1, const char* S2) {
  using Char = unsigned char;
  const std::int32_t S1Length = S1 ? lengthWord(S1) : 0;
  const std::int32_t S2Length = S2 ? lengthWord(S2) : 0;
  if (S1Length == 0 && S2Length == 0) return 0;
  if (S2Length == 0) return 1;
  if (S1Length == 0) return -1;

  // Most unequal pairs are settled here, before the common length is known.
  const Char FirstChar1 = static_cast<Char>(S1[0]);
  const Char FirstChar2 = static_cast<Char>(S2[0]);
  if (FirstChar2 > FirstChar1) return -1;
  if (FirstChar2 < FirstChar1) return 1;

  const std::int32_t SLengthMin = S1Length <= S2Length ? S1Length : S2Length;

  // The result doubles as the running 1-based position.
  std::int32_t Result = 1;
  if (SLengthMin >= 8) {
    // A pass starts only while its 8 bytes lie within SLengthMin. The words
    // are tested for equality only; after a differing word Result stands at
    // that word's first character and the byte loop below locates the byte.
    const std::int32_t Stop = SLengthMin - 7;
    const std::uint32_t* PInt1 = reinterpret_cast<const std::uint32_t*>(S1);
    const std::uint32_t* PInt2 = reinterpret_cast<const std::uint32_t*>(S2);
    do {
      if (*PInt2 != *PInt1) break;
      Result += 4;
      ++PInt1;
      ++PInt2;
      if (*PInt2 != *PInt1) break;
      Result += 4;
      ++PInt1;
      ++PInt2;
    } while (Stop >= Result);
  }

  // Below 8 characters this starts at position 1 and so looks at the first
  // character once more. Past SLengthMin it runs no step at all.
  while (Result <= SLengthMin) {
    const Char c1 = static_cast<Char>(S1[Result - 1]);
    const Char c2 = static_cast<Char>(S2[Result - 1]);
    if (c1 != c2) return c1 > c2 ? Result : -Result;
    ++Result;
  }

  if (S1Length == S2Length) return 0;
  return S1Length > S2Length ? 1 : -1;
}

[[gnu::always_inline]] inline std::int32_t zarPas11(const char* S1, const char* S2) {
  return zarPasBody(S1, S2);
}

[[gnu::always_inline]] inline std::int32_t zarPas12(const char* S1, const char* S2) {
  std::int32_t Result = 0;
  if (S1 == S2) return Result;  // same address or both null: nothing is read
  return zarPasBody(S1, S2);
}

}  // namespace

CANDIDATE_COMPILED_COPIES(ZAR_Pas_11, zarPas11)
CANDIDATE_COMPILED_COPIES(ZAR_Pas_12, zarPas12)
