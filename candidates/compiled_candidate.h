// Shared by the compiled candidate units: the length-word read and the macro
// that makes an algorithm's four copies from its one inline body.
#pragma once

#include <cstdint>

#include "candidates/candidate_list.h"

namespace candidates {

// The length word at reference - 4 (the caller has ruled out null). The read
// may alias the characters' bytes.
[[gnu::always_inline]] inline std::int32_t lengthWord(const char* reference) {
  return *reinterpret_cast<const std::int32_t __attribute__((may_alias))*>(reference - 4);
}

}  // namespace candidates

// One copy: aligned to 16, then R NOPs before the entry give remainder R
// (from candidate_list.h). no_icf keeps identical copies from being folded
// into one; no_sanitize_address keeps the checking build's copies the same
// code as the plain build's. (Measured with GCC 12, both configurations:
// noipa in place of no_icf, or either alone, gives the same bytes; no_icf is
// the narrowest that states the intent.) The source options in
// CMakeLists.txt keep the bytes independent of the remainder.
#define CANDIDATE_COMPILED_COPY(algorithm, letter, copy, body)                      \
  extern "C" [[gnu::aligned(16),                                                    \
               gnu::patchable_function_entry(candidates::copyRemainder(#algorithm, copy), \
                                             candidates::copyRemainder(#algorithm, copy)), \
               gnu::no_icf, gnu::no_sanitize_address]] __attribute__((regparm(2)))  \
  std::int32_t CompareStr_##algorithm##_##letter(const char* S1, const char* S2) {  \
    return body(S1, S2);                                                            \
  }

// The four copies a to d of an algorithm, in that order.
#define CANDIDATE_COMPILED_COPIES(algorithm, body)  \
  CANDIDATE_COMPILED_COPY(algorithm, a, 0, body)    \
  CANDIDATE_COMPILED_COPY(algorithm, b, 1, body)    \
  CANDIDATE_COMPILED_COPY(algorithm, c, 2, body)    \
  CANDIDATE_COMPILED_COPY(algorithm, d, 3, body)
