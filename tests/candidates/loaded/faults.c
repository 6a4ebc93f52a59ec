/* Reads address 0 on every call. */
#include <tiltyard/candidate.h>

static inline int32_t readsAddressZero(const char* S1, const char* S2) {
  (void)S1;
  (void)S2;
  return *(volatile const int32_t*)0;
}

TILTYARD_CANDIDATE(CompareStr_TST_Fault_1, readsAddressZero)
