// CompareStrYEBUnit, compiled: CompareStr_YEB_PAS_1, a word loop with one
// negative index shared by both strings that decides from 16-bit halves.
#include <cstdint>

#include "candidates/compiled_candidate.h"

namespace {

// The algorithm's own views of the string storage: characters as bytes,
// words and the length word as 32-bit integers over the same bytes.
using PByte = const std::uint8_t*;
using TInteger = std::int32_t __attribute__((may_alias));
using PInteger = const TInteger*;

using candidates::lengthWord;

// 256 * byte 0 + byte 1, resp. 256 * byte 2 + byte 3, of a word read in
// string order (the first character in the lowest byte).
inline std::int32_t lowPair(std::int32_t chars) {
  return ((chars & 0xFF) << 8) | ((chars >> 8) & 0xFF);
}
inline std::int32_t highPair(std::int32_t chars) {
  return ((chars >> 8) & 0xFF00) | ((chars >> 24) & 0xFF);
}

// The first stored bytes are compared before the lengths are read, so a
// string whose length word holds 0 counts as empty only against a string
// with the same first byte.
[[gnu::always_inline]] inline std::int32_t compareStrYebPas1(const char* S1, const char* S2) {
  if (S1 == S2) return 0;
  if (S1 == nullptr) return 0 - lengthWord(S2);
  if (S2 == nullptr) return lengthWord(S1);

  const std::int32_t LStr1Char1 = *PByte(S1);
  const std::int32_t LStr2Char1 = *PByte(S2);
  if (LStr1Char1 != LStr2Char1) return LStr1Char1 - LStr2Char1;

  const std::int32_t LLength1 = lengthWord(S1);
  const std::int32_t LLength2 = lengthWord(S2);
  const std::int32_t LLengthDif = LLength1 - LLength2;
  // Minus the common length; counting it up to zero drives the loop with
  // one addition and one sign test, no separate bound.
  std::int32_t LCompInd = LLengthDif >= 0 ? -LLength2 : -LLength1;
  if (LCompInd >= 0) return LLengthDif;

  // Both just past the common part: LStr + LCompInd is the first character.
  const PByte LStr1 = PByte(S1) - LCompInd;
  const PByte LStr2 = PByte(S2) - LCompInd;
  do {
    // Whole words even at the end of the common part: a word starting below
    // the common length stays inside the storage of either string.
    const std::int32_t LChars1 = *PInteger(LStr1 + LCompInd);
    const std::int32_t LChars2 = *PInteger(LStr2 + LCompInd);
    if (LChars1 != LChars2) {
      if (std::uint16_t(LChars1) != std::uint16_t(LChars2))
        return lowPair(LChars1) - lowPair(LChars2);
      // Fewer than three common characters in this word: bytes 2 and 3
      // lie past the common part, and the lengths decide.
      if (LCompInd > -3) return LLengthDif;
      return highPair(LChars1) - highPair(LChars2);
    }
    LCompInd += 4;
  } while (LCompInd < 0);
  return LLengthDif;
}

}  // namespace

CANDIDATE_COMPILED_COPIES(YEB_PAS_1, compareStrYebPas1)
