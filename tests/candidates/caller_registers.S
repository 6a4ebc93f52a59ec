/* callWithCallerRegisters(function, S1, S2, after): calls a candidate the
   way the register interface promises, with known values in EBX, ESI, EDI
   and EBP and the direction flag clear, and stores what the candidate left
   in them, and EFLAGS, into *after (cdecl, returns the candidate's result).
   The caller's own registers and a clear direction flag are restored
   whatever the candidate did, so a breach shows as a value, not as a
   crash of the caller. */
#include <tiltyard/candidate_asm.h>
#include "tests/candidates/caller_registers.h"

        .intel_syntax noprefix

        .text
        .balign 16
        .globl  TILTYARD_ASM_SYMBOL(callWithCallerRegisters)
        TILTYARD_ASM_TYPE(TILTYARD_ASM_SYMBOL(callWithCallerRegisters))
TILTYARD_ASM_SYMBOL(callWithCallerRegisters):
        push    ebp
        push    ebx
        push    esi
        push    edi
        sub     esp, 12                 /* the candidate's call site 16-byte aligned */
        mov     ecx, [esp + 32]         /* function */
        mov     eax, [esp + 36]         /* S1 */
        mov     edx, [esp + 40]         /* S2 */
        mov     ebx, CALLER_EBX
        mov     esi, CALLER_ESI
        mov     edi, CALLER_EDI
        mov     ebp, CALLER_EBP
        cld
        call    ecx
        pushfd
        push    eax
        mov     eax, [esp + 52]         /* after */
        mov     [eax], ebx
        mov     [eax + 4], esi
        mov     [eax + 8], edi
        mov     [eax + 12], ebp
        pop     ecx                     /* the result */
        pop     edx                     /* EFLAGS */
        mov     [eax + 16], edx
        mov     eax, ecx
        cld
        add     esp, 12
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        TILTYARD_ASM_SIZE(callWithCallerRegisters)

TILTYARD_ASM_NO_EXECUTABLE_STACK
