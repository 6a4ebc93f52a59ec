/* The lengths decide with the wrong sign: the longer string compares as the
   smaller one whenever the common part is equal. Everything else is right. */
#include "byte_loop.h"

static inline int32_t signError(const char* S1, const char* S2) { return byteLoop(S1, S2, -1); }

TILTYARD_CANDIDATE(CompareStr_TST_SignError_1, signError)
