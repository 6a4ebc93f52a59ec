/* A body the compiler would not inline into four callers of its own accord:
   each copy must still be the whole algorithm, not a jump to a shared one
   (which would give the copies different bytes). */
#include <tiltyard/candidate.h>

static int32_t mixed(const char* S1, const char* S2) {
  int32_t r = 0;
  for (int i = 0; i < 7; ++i) {
    r += S1 ? S1[i] * 3 - (S2 ? S2[i] : 0) : 0;
    r ^= (r << 3) + (S2 ? S2[i + 1] : 1);
    r += (r >> 5) * (i + 7);
    r -= S1 ? S1[i + 2] : 0;
    r ^= (r << 7) | (S2 ? S2[i + 3] : 2);
    r += (r >> 11) * (i + 13);
  }
  return r;
}

TILTYARD_CANDIDATE(CompareStr_BIG_Pas_1, mixed)

/* A helper kept out of line, called last: a call from every copy, never a
   jump into the helper, so the copies differ only in call displacements. */
__attribute__((noinline)) static int32_t helper(const char* S1, const char* S2) { return mixed(S2, S1); }

static inline int32_t callsHelperLast(const char* S1, const char* S2) { return helper(S1, S2); }

TILTYARD_CANDIDATE(CompareStr_BIG_Pas_2, callsHelperLast)
