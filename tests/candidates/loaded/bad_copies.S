/* Copies that break the placement rules, one object per rule: copy c with
   other bytes than the rest (DIFFERENT_BYTES), or copy b two bytes off its
   remainder (WRONG_REMAINDER). */
#include <tiltyard/candidate_asm.h>

.macro RETURN_ZERO
        movl    $0, %eax
        ret
.endm
.macro RETURN_ONE
        movl    $1, %eax
        ret
.endm

#if defined(DIFFERENT_BYTES)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, a, 0, RETURN_ONE)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, b, 4, RETURN_ONE)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, c, 8, RETURN_ZERO)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, d, 12, RETURN_ONE)
#elif defined(WRONG_REMAINDER)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, a, 0, RETURN_ZERO)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, b, 6, RETURN_ZERO)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, c, 8, RETURN_ZERO)
TILTYARD_ASM_COPY(CompareStr_BAD_IA32_1, d, 12, RETURN_ZERO)
#endif
TILTYARD_ASM_RECORD(CompareStr_BAD_IA32_1)
TILTYARD_ASM_UNIT_END
