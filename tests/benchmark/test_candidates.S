/* Tiny candidates for the engine's tests and the timed-loop benchmark, each
   at a known remainder modulo 16 so the alignment digit is predictable.

   returnAtOnce      0, nothing but the call itself: what the loop costs.
   lengthDifference  C, the length difference; every entry the sub-benchmarks
                     compare is non-null, so no null test is needed.
   faultOnTrigger    4, 0, except that S1 = faultTrigger reads address 0. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

        .data
        .balign 4
        .globl TILTYARD_ASM_SYMBOL(faultTrigger)
TILTYARD_ASM_SYMBOL(faultTrigger):
        .long   0

TILTYARD_ASM_FUNCTION(returnAtOnce, 0)
        xor     eax, eax
        ret
TILTYARD_ASM_END(returnAtOnce)

TILTYARD_ASM_FUNCTION(lengthDifference, 12)
        mov     eax, [eax - 4]
        sub     eax, [edx - 4]
        ret
TILTYARD_ASM_END(lengthDifference)

TILTYARD_ASM_FUNCTION(faultOnTrigger, 4)
        cmp     eax, [TILTYARD_ASM_SYMBOL(faultTrigger)]
        je      .Lfault
        xor     eax, eax
        ret
.Lfault:
        mov     eax, [0]
        ret
TILTYARD_ASM_END(faultOnTrigger)

TILTYARD_ASM_NO_EXECUTABLE_STACK
