/* Tiny candidates for the engine's tests and the timed-loop benchmark, each
   at a known remainder modulo 16 so the alignment digit is predictable.

   returnAtOnce      0, nothing but the call itself: what the loop costs.
   lengthDifference  C, the length difference; every entry the sub-benchmarks
                     compare is non-null, so no null test is needed.
   faultOnTrigger    4, 0, except that S1 = faultTrigger reads address 0. */
#include "candidates/asm_macros.h"

        .intel_syntax noprefix

        .data
        .balign 4
        .globl CANDIDATE_SYMBOL(faultTrigger)
CANDIDATE_SYMBOL(faultTrigger):
        .long   0

CANDIDATE_ENTRY(returnAtOnce, 0)
        xor     eax, eax
        ret
CANDIDATE_END(returnAtOnce)

CANDIDATE_ENTRY(lengthDifference, 12)
        mov     eax, [eax - 4]
        sub     eax, [edx - 4]
        ret
CANDIDATE_END(lengthDifference)

CANDIDATE_ENTRY(faultOnTrigger, 4)
        cmp     eax, [CANDIDATE_SYMBOL(faultTrigger)]
        je      .Lfault
        xor     eax, eax
        ret
.Lfault:
        mov     eax, [0]
        ret
CANDIDATE_END(faultOnTrigger)

CANDIDATE_UNIT_END
