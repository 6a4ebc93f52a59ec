// Every candidate algorithm once, in table order: its name (the shown name
// without "CompareStr_" and the copy letter), what stands between the name
// and the copy letter in its copies' symbols, and the remainders modulo 16
// of copies a to d. The table and the compiled units' copies are derived
// from it; the hand-written units state the same remainders in their
// TILTYARD_ASM_FUNCTION lines, since the assembler cannot read C++.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

//      algorithm        joint  remainders of a, b, c, d (hexadecimal)
#define CANDIDATE_ALGORITHMS(X)    \
  X(ZAR_Pas_11,         _, "C408") \
  X(ZAR_Pas_12,         _, "0C84") \
  X(ZAR_IA32_20,        _, "0C84") \
  X(ZAR_MMX_3,          _, "C840") \
  X(ZAR_MMX_4,          _, "048C") \
  X(ZAR_MMX_5,          _, "C408") \
  X(ZAR_SSE2_3,         _, "048C") \
  X(YEB_IA32_17,         , "48C0") \
  X(VUT_IA32ext_1,      _, "8C04") \
  X(NOM_IA32_3,         _, "840C") \
  X(NOM_PAS_2,          _, "8C04") \
  X(QIS_IA32_1,         _, "084C") \
  X(YEB_IA32_16,         , "084C") \
  X(YEB_PAS_1,          _, "48C0") \
  X(YEB_IA32_12,         , "48C0") \
  X(YEB_IA32_14,         , "048C") \
  X(YEB_IA32_15,         , "C408")

namespace candidates {

// The platform's own routine, entry 0 of the table: an algorithm of its own.
inline constexpr std::string_view kBaselineName = "CompareStrRTL";

struct Algorithm {
  std::string_view name;
  std::string_view placement;  // one hexadecimal remainder per copy, a to d
};

#define CANDIDATE_LIST_ITEM(algorithm, joint, placement) Algorithm{#algorithm, placement},
inline constexpr std::array kAlgorithms{CANDIDATE_ALGORITHMS(CANDIDATE_LIST_ITEM)};
#undef CANDIDATE_LIST_ITEM

inline constexpr std::size_t kCopiesPerAlgorithm = 4;

// The remainder of one copy (0 = a ... 3 = d); an unknown algorithm does not
// compile.
consteval int copyRemainder(std::string_view algorithm, std::size_t copy) {
  for (const Algorithm& entry : kAlgorithms) {
    if (entry.name != algorithm) continue;
    const char digit = entry.placement.at(copy);
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
  }
  throw "not in CANDIDATE_ALGORITHMS";
}

}  // namespace candidates
