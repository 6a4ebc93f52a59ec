/* CompareStr_EXA_Pas_1: a byte loop over the common length, then the
   lengths decide. Put your own author tag in place of EXA. */
#include <string.h>

#include <tiltyard/candidate.h>

/* The length word stands in the 4 bytes before the first character; null is
   the empty string. memcpy reads it whatever the compiler assumes about
   aliasing, in one load. */
static inline int32_t lengthOf(const char* s) {
  int32_t length = 0;
  if (s) memcpy(&length, s - 4, sizeof length);
  return length;
}

static inline int32_t compareExaPas1(const char* S1, const char* S2) {
  if (S1 == S2) return 0;
  const int32_t length1 = lengthOf(S1);
  const int32_t length2 = lengthOf(S2);
  const int32_t common = length1 < length2 ? length1 : length2;
  const unsigned char* a = (const unsigned char*)S1;
  const unsigned char* b = (const unsigned char*)S2;
  for (int32_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return length1 - length2;
}

TILTYARD_CANDIDATE(CompareStr_EXA_Pas_1, compareExaPas1)
