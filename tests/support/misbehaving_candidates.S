/* Candidates that break the comparison contract, for the tests of the
   runners only; they are never in the candidate table. Each takes S1 in EAX
   and S2 in EDX like every candidate. Those that return a correct result do
   so by jumping into the baseline after their misdeed: the baseline saves
   and restores ESI and EDI itself, so a changed value comes back with it. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* 1. Reads the null address: an access violation. */
TILTYARD_ASM_FUNCTION(misbehavingReadsNull, 0)
        xor     ecx, ecx
        mov     eax, [ecx]
        ret
TILTYARD_ASM_END(misbehavingReadsNull)

/* 2. Executes an undefined instruction. */
TILTYARD_ASM_FUNCTION(misbehavingUndefinedInstruction, 0)
        ud2
        ret
TILTYARD_ASM_END(misbehavingUndefinedInstruction)

/* 3. Divides by zero. */
TILTYARD_ASM_FUNCTION(misbehavingDividesByZero, 0)
        xor     ecx, ecx
        xor     edx, edx
        div     ecx
        ret
TILTYARD_ASM_END(misbehavingDividesByZero)

/* 4-6. Correct results, but EBX, ESI or EDI comes back changed (XOR with a
   constant changes it whatever it held). */
TILTYARD_ASM_FUNCTION(misbehavingChangesEBX, 0)
        xor     ebx, 0x5A5A5A5A
        jmp     TILTYARD_ASM_SYMBOL(CompareStr)
TILTYARD_ASM_END(misbehavingChangesEBX)

TILTYARD_ASM_FUNCTION(misbehavingChangesESI, 0)
        xor     esi, 0x5A5A5A5A
        jmp     TILTYARD_ASM_SYMBOL(CompareStr)
TILTYARD_ASM_END(misbehavingChangesESI)

TILTYARD_ASM_FUNCTION(misbehavingChangesEDI, 0)
        xor     edi, 0x5A5A5A5A
        jmp     TILTYARD_ASM_SYMBOL(CompareStr)
TILTYARD_ASM_END(misbehavingChangesEDI)

/* 7. Correct results, but an MMX instruction without EMMS: every x87 tag
   reads valid, the register stack is full for the caller. */
TILTYARD_ASM_FUNCTION(misbehavingLeavesX87Full, 0)
        movd    mm0, eax
        jmp     TILTYARD_ASM_SYMBOL(CompareStr)
TILTYARD_ASM_END(misbehavingLeavesX87Full)

/* 8. The baseline's result negated: the wrong sign wherever it is not 0.
   Placed at remainder 0 so that its alignment digit reads "0". */
TILTYARD_ASM_FUNCTION(misbehavingReturnsWrongSign, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        neg     eax
        ret
TILTYARD_ASM_END(misbehavingReturnsWrongSign)

/* 9. Returns 0 at once: the cost of a call and nothing else, for the
   benchmark engine's figures. Placed at remainder 12 (digit "C"). */
TILTYARD_ASM_FUNCTION(misbehavingReturnsAtOnce, 12)
        xor     eax, eax
        ret
TILTYARD_ASM_END(misbehavingReturnsAtOnce)

/* 10. MMX without EMMS and the baseline negated: a candidate that fails
   early, with the x87 register stack full when the catalogue gives up. */
TILTYARD_ASM_FUNCTION(misbehavingLeavesX87FullWrongSign, 0)
        movd    mm0, eax
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        neg     eax
        ret
TILTYARD_ASM_END(misbehavingLeavesX87FullWrongSign)

/* 11. Never returns. */
TILTYARD_ASM_FUNCTION(misbehavingNeverReturns, 0)
.Lforever:
        jmp     .Lforever
TILTYARD_ASM_END(misbehavingNeverReturns)

/* 12. A correct result, with the direction flag left set. */
TILTYARD_ASM_FUNCTION(misbehavingSetsDirectionFlag, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        std
        ret
TILTYARD_ASM_END(misbehavingSetsDirectionFlag)

/* 13-17. Correct results, and one more promise broken after the baseline
   returned: EBP changed, the arguments popped as if passed on the stack,
   one value left on the x87 stack, the x87 rounding set to truncate,
   MXCSR's rounding set to truncate. */
TILTYARD_ASM_FUNCTION(misbehavingChangesEBP, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        xor     ebp, 0x5A5A5A5A
        ret
TILTYARD_ASM_END(misbehavingChangesEBP)

TILTYARD_ASM_FUNCTION(misbehavingReturnsWithRet8, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        ret     8
TILTYARD_ASM_END(misbehavingReturnsWithRet8)

TILTYARD_ASM_FUNCTION(misbehavingLeavesOneX87Value, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        fldz
        ret
TILTYARD_ASM_END(misbehavingLeavesOneX87Value)

TILTYARD_ASM_FUNCTION(misbehavingChangesX87ControlWord, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        PUSH_VALUE eax
        fnstcw  [esp]
        or      word ptr [esp], 0x0C00
        fldcw   [esp]
        POP_VALUE eax
        ret
TILTYARD_ASM_END(misbehavingChangesX87ControlWord)

TILTYARD_ASM_FUNCTION(misbehavingChangesMxcsr, 0)
        call    TILTYARD_ASM_SYMBOL(CompareStr)
        PUSH_VALUE eax
        stmxcsr [esp]
        or      dword ptr [esp], 0x6000
        ldmxcsr [esp]
        POP_VALUE eax
        ret
TILTYARD_ASM_END(misbehavingChangesMxcsr)

TILTYARD_ASM_NO_EXECUTABLE_STACK
