/* A candidate for the tests of the register check itself: it records EBX,
   ESI and EDI as it finds them on entry, one triple per call, then answers
   as the baseline. */
#include "candidates/asm_macros.h"

        .intel_syntax noprefix

        .bss
        .balign 4
        .globl CANDIDATE_SYMBOL(entryRegisterCalls)
CANDIDATE_SYMBOL(entryRegisterCalls):
        .zero   4
        .globl CANDIDATE_SYMBOL(entryRegisters)
CANDIDATE_SYMBOL(entryRegisters):                         /* EBX, ESI, EDI per call */
        .zero   12 * 1024

CANDIDATE_ENTRY(recordingEntryRegisters, 0)
        push    eax
        mov     eax, [CANDIDATE_SYMBOL(entryRegisterCalls)]
        cmp     eax, 1024
        jae     .Lfull                  /* later calls are counted only */
        lea     eax, [eax + eax * 2]
        mov     [CANDIDATE_SYMBOL(entryRegisters) + eax * 4], ebx
        mov     [CANDIDATE_SYMBOL(entryRegisters) + eax * 4 + 4], esi
        mov     [CANDIDATE_SYMBOL(entryRegisters) + eax * 4 + 8], edi
.Lfull:
        inc     dword ptr [CANDIDATE_SYMBOL(entryRegisterCalls)]
        pop     eax
        jmp     CANDIDATE_SYMBOL(CompareStr)
CANDIDATE_END(recordingEntryRegisters)

CANDIDATE_UNIT_END
