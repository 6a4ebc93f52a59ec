/* A sound routine under a name as long as the kit allows, of wide letters:
   the window's columns and list must still show it whole. */
#include "byte_loop.h"

static inline int32_t longName(const char* S1, const char* S2) { return byteLoop(S1, S2, 1); }

TILTYARD_CANDIDATE(CompareStr_WWWWWWWW_Widest_1, longName)
