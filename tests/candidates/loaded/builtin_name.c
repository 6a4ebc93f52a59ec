/* An algorithm under the name of one of the tool's own. */
#include <tiltyard/candidate.h>

static inline int32_t unequal(const char* S1, const char* S2) { return S1 != S2; }

TILTYARD_CANDIDATE(CompareStr_ZAR_Pas_11, unequal)
