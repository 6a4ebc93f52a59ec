/* The byte loop of the C example for the fixtures that break one rule on
   purpose: lengthSign -1 decides unequal lengths the wrong way round. */
#ifndef TILTYARD_FIXTURE_BYTE_LOOP_H
#define TILTYARD_FIXTURE_BYTE_LOOP_H

#include <string.h>

#include <tiltyard/candidate.h>

static inline int32_t fixtureLengthOf(const char* s) {
  int32_t length = 0;
  if (s) memcpy(&length, s - 4, sizeof length);
  return length;
}

static inline int32_t byteLoop(const char* S1, const char* S2, int32_t lengthSign) {
  if (S1 == S2) return 0;
  const int32_t length1 = fixtureLengthOf(S1), length2 = fixtureLengthOf(S2);
  const int32_t common = length1 < length2 ? length1 : length2;
  const unsigned char* a = (const unsigned char*)S1;
  const unsigned char* b = (const unsigned char*)S2;
  for (int32_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return lengthSign * (length1 - length2);
}

#endif
