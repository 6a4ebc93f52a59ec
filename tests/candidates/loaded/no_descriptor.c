/* A shared object with a routine but without the kit's descriptor. */
#include <stdint.h>

__attribute__((visibility("default"), regparm(2))) int32_t CompareStr_NOD_Pas_1_a(const char* S1,
                                                                                  const char* S2) {
  return S1 != S2;
}
