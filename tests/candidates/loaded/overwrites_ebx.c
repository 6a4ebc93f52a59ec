/* Compares correctly, but returns with EBX overwritten. The comparison is a
   call, so the copy itself needs no register the compiler would save and
   restore around the write it does not know of. */
#include "byte_loop.h"

__attribute__((noinline, regparm(2))) static int32_t compare(const char* S1, const char* S2) {
  return byteLoop(S1, S2, 1);
}

static inline int32_t overwritesEbx(const char* S1, const char* S2) {
  const int32_t result = compare(S1, S2);
  __asm__ volatile("movl $0x5a5a5a5a, %%ebx" : : : "memory");
  return result;
}

TILTYARD_CANDIDATE(CompareStr_TST_Ebx_1, overwritesEbx)
