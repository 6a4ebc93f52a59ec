/* A candidate for the tests of the register check itself: it records EBX,
   ESI and EDI as it finds them on entry, one triple per call, then answers
   as the baseline. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

        .bss
        .balign 4
        .globl TILTYARD_ASM_SYMBOL(entryRegisterCalls)
TILTYARD_ASM_SYMBOL(entryRegisterCalls):
        .zero   4
        .globl TILTYARD_ASM_SYMBOL(entryRegisters)
TILTYARD_ASM_SYMBOL(entryRegisters):                         /* EBX, ESI, EDI per call */
        .zero   12 * 1024

TILTYARD_ASM_FUNCTION(recordingEntryRegisters, 0)
        push    eax
        mov     eax, [TILTYARD_ASM_SYMBOL(entryRegisterCalls)]
        cmp     eax, 1024
        jae     .Lfull                  /* later calls are counted only */
        lea     eax, [eax + eax * 2]
        mov     [TILTYARD_ASM_SYMBOL(entryRegisters) + eax * 4], ebx
        mov     [TILTYARD_ASM_SYMBOL(entryRegisters) + eax * 4 + 4], esi
        mov     [TILTYARD_ASM_SYMBOL(entryRegisters) + eax * 4 + 8], edi
.Lfull:
        inc     dword ptr [TILTYARD_ASM_SYMBOL(entryRegisterCalls)]
        pop     eax
        jmp     TILTYARD_ASM_SYMBOL(CompareStr)
TILTYARD_ASM_END(recordingEntryRegisters)

TILTYARD_ASM_NO_EXECUTABLE_STACK
