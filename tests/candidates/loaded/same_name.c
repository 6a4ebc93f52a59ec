/* An algorithm under the name that the example in C already has. */
#include <tiltyard/candidate.h>

static inline int32_t unequal(const char* S1, const char* S2) { return S1 != S2; }

TILTYARD_CANDIDATE(CompareStr_EXA_Pas_1, unequal)
