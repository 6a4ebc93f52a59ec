/* Candidates that break the comparison contract, for the tests of the
   runners only; they are never in the candidate table. Each takes S1 in EAX
   and S2 in EDX like every candidate. Those that return a correct result do
   so by jumping into the baseline after their misdeed: the baseline saves
   and restores ESI and EDI itself, so a changed value comes back with it. */
#include "candidates/asm_macros.h"

        .intel_syntax noprefix

/* 1. Reads the null address: an access violation. */
CANDIDATE_ENTRY(misbehavingReadsNull, 0)
        xor     ecx, ecx
        mov     eax, [ecx]
        ret
CANDIDATE_END(misbehavingReadsNull)

/* 2. Executes an undefined instruction. */
CANDIDATE_ENTRY(misbehavingUndefinedInstruction, 0)
        ud2
        ret
CANDIDATE_END(misbehavingUndefinedInstruction)

/* 3. Divides by zero. */
CANDIDATE_ENTRY(misbehavingDividesByZero, 0)
        xor     ecx, ecx
        xor     edx, edx
        div     ecx
        ret
CANDIDATE_END(misbehavingDividesByZero)

/* 4-6. Correct results, but EBX, ESI or EDI comes back changed (XOR with a
   constant changes it whatever it held). */
CANDIDATE_ENTRY(misbehavingChangesEBX, 0)
        xor     ebx, 0x5A5A5A5A
        jmp     CANDIDATE_SYMBOL(CompareStr)
CANDIDATE_END(misbehavingChangesEBX)

CANDIDATE_ENTRY(misbehavingChangesESI, 0)
        xor     esi, 0x5A5A5A5A
        jmp     CANDIDATE_SYMBOL(CompareStr)
CANDIDATE_END(misbehavingChangesESI)

CANDIDATE_ENTRY(misbehavingChangesEDI, 0)
        xor     edi, 0x5A5A5A5A
        jmp     CANDIDATE_SYMBOL(CompareStr)
CANDIDATE_END(misbehavingChangesEDI)

/* 7. Correct results, but an MMX instruction without EMMS: every x87 tag
   reads valid, the register stack is full for the caller. */
CANDIDATE_ENTRY(misbehavingLeavesX87Full, 0)
        movd    mm0, eax
        jmp     CANDIDATE_SYMBOL(CompareStr)
CANDIDATE_END(misbehavingLeavesX87Full)

/* 8. The baseline's result negated: the wrong sign wherever it is not 0.
   Placed at remainder 0 so that its alignment digit reads "0". */
CANDIDATE_ENTRY(misbehavingReturnsWrongSign, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        neg     eax
        ret
CANDIDATE_END(misbehavingReturnsWrongSign)

/* 9. Returns 0 at once: the cost of a call and nothing else, for the
   benchmark engine's figures. Placed at remainder 12 (digit "C"). */
CANDIDATE_ENTRY(misbehavingReturnsAtOnce, 12)
        xor     eax, eax
        ret
CANDIDATE_END(misbehavingReturnsAtOnce)

/* 10. MMX without EMMS and the baseline negated: a candidate that fails
   early, with the x87 register stack full when the catalogue gives up. */
CANDIDATE_ENTRY(misbehavingLeavesX87FullWrongSign, 0)
        movd    mm0, eax
        call    CANDIDATE_SYMBOL(CompareStr)
        neg     eax
        ret
CANDIDATE_END(misbehavingLeavesX87FullWrongSign)

/* 11. Never returns. */
CANDIDATE_ENTRY(misbehavingNeverReturns, 0)
.Lforever:
        jmp     .Lforever
CANDIDATE_END(misbehavingNeverReturns)

/* 12. A correct result, with the direction flag left set. */
CANDIDATE_ENTRY(misbehavingSetsDirectionFlag, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        std
        ret
CANDIDATE_END(misbehavingSetsDirectionFlag)

/* 13-17. Correct results, and one more promise broken after the baseline
   returned: EBP changed, the arguments popped as if passed on the stack,
   one value left on the x87 stack, the x87 rounding set to truncate,
   MXCSR's rounding set to truncate. */
CANDIDATE_ENTRY(misbehavingChangesEBP, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        xor     ebp, 0x5A5A5A5A
        ret
CANDIDATE_END(misbehavingChangesEBP)

CANDIDATE_ENTRY(misbehavingReturnsWithRet8, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        ret     8
CANDIDATE_END(misbehavingReturnsWithRet8)

CANDIDATE_ENTRY(misbehavingLeavesOneX87Value, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        fldz
        ret
CANDIDATE_END(misbehavingLeavesOneX87Value)

CANDIDATE_ENTRY(misbehavingChangesX87ControlWord, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        PUSH_VALUE eax
        fnstcw  [esp]
        or      word ptr [esp], 0x0C00
        fldcw   [esp]
        POP_VALUE eax
        ret
CANDIDATE_END(misbehavingChangesX87ControlWord)

CANDIDATE_ENTRY(misbehavingChangesMxcsr, 0)
        call    CANDIDATE_SYMBOL(CompareStr)
        PUSH_VALUE eax
        stmxcsr [esp]
        or      dword ptr [esp], 0x6000
        ldmxcsr [esp]
        POP_VALUE eax
        ret
CANDIDATE_END(misbehavingChangesMxcsr)

CANDIDATE_UNIT_END
