// Unit CompareStr_NOM, compiled part: CompareStr_NOM_PAS_2, a plain word loop
// over the common length with a byte tail, returning the baseline's value.
#include <cstdint>

#include "candidates/compiled_candidate.h"

namespace {

// Word and character views of string storage; aliasing the bytes is intended.
using Word = std::uint32_t __attribute__((may_alias));
using Char = unsigned char;
using candidates::lengthWord;

}  // namespace

extern "C" {

// The string type's conversion to a zero-terminated character pointer: the
// reference itself, or an empty text for the null string. Out of line on
// purpose: this candidate pays for a real call, at most two per comparison,
// and the compiler must not see through it.
[[gnu::noipa]] __attribute__((regparm(1))) const char* ByteStringCharPointer(const char* reference) {
  return reference ? reference : "";
}

}  // extern "C"

namespace {

[[gnu::always_inline]] inline std::int32_t compareNomPas2(const char* S1, const char* S2) {
  const std::int32_t Len1 = S1 ? lengthWord(S1) : 0;
  const std::int32_t Len2 = S2 ? lengthWord(S2) : 0;
  std::int32_t Cnt, CntRem;
  if (Len1 < Len2) {
    CntRem = Len1 % 4;
    Cnt = Len1 / 4;
  } else {
    CntRem = Len2 % 4;
    Cnt = Len2 / 4;
  }
  // A pointer stays unset (null) when its length is 0: Cnt and CntRem are
  // then 0 and it is never dereferenced.
  const Word* Word1 = nullptr;
  const Word* Word2 = nullptr;
  if (Len1 > 0) Word1 = reinterpret_cast<const Word*>(ByteStringCharPointer(S1));
  if (Len2 > 0) Word2 = reinterpret_cast<const Word*>(ByteStringCharPointer(S2));
  const Char* Chr1;
  const Char* Chr2;
  for (std::int32_t i = 1; i <= Cnt; ++i) {
    if (*Word1 != *Word2) {
      Chr1 = reinterpret_cast<const Char*>(Word1);
      Chr2 = reinterpret_cast<const Char*>(Word2);
      if (Chr1[0] != Chr2[0]) return Chr1[0] - Chr2[0];
      if (Chr1[1] != Chr2[1]) return Chr1[1] - Chr2[1];
      if (Chr1[2] != Chr2[2]) return Chr1[2] - Chr2[2];
      return Chr1[3] - Chr2[3];  // the words differ, so this byte does
    }
    ++Word1;
    ++Word2;
  }
  Chr1 = reinterpret_cast<const Char*>(Word1);
  Chr2 = reinterpret_cast<const Char*>(Word2);
  switch (CntRem) {
    case 3:
      if (Chr1[0] != Chr2[0]) return Chr1[0] - Chr2[0];
      if (Chr1[1] != Chr2[1]) return Chr1[1] - Chr2[1];
      if (Chr1[2] != Chr2[2]) return Chr1[2] - Chr2[2];
      break;
    case 2:
      if (Chr1[0] != Chr2[0]) return Chr1[0] - Chr2[0];
      if (Chr1[1] != Chr2[1]) return Chr1[1] - Chr2[1];
      break;
    case 1:
      if (Chr1[0] != Chr2[0]) return Chr1[0] - Chr2[0];
      break;
  }
  return Len1 - Len2;
}

}  // namespace

CANDIDATE_COMPILED_COPIES(NOM_PAS_2, compareNomPas2)
