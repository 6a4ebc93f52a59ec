/* The lengths decide with the wrong sign: the longer string compares as the
   smaller one whenever the common part is equal. Everything else is right. */
#include <string.h>

#include <tiltyard/candidate.h>

static inline int32_t lengthOf(const char* s) {
  int32_t length = 0;
  if (s) memcpy(&length, s - 4, sizeof length);
  return length;
}

static inline int32_t signError(const char* S1, const char* S2) {
  if (S1 == S2) return 0;
  const int32_t length1 = lengthOf(S1), length2 = lengthOf(S2);
  const int32_t common = length1 < length2 ? length1 : length2;
  const unsigned char* a = (const unsigned char*)S1;
  const unsigned char* b = (const unsigned char*)S2;
  for (int32_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return length2 - length1;
}

TILTYARD_CANDIDATE(CompareStr_TST_SignError_1, signError)
