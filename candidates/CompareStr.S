/* The baseline CompareStr ("CompareStrRTL"), the reference result of every
   comparison:

   1. L1, L2 := the lengths, 0 for a null reference; N := the smaller.
   2. REPE CMPSB over N pairs, ESI at S1, EDI at S2; CMP ECX, ECX beforehand
      sets ZF so that N = 0 counts as all pairs equal.
   3. All pairs equal: L1 - L2. Otherwise the unsigned byte of S1 minus that
      of S2 at the first differing position.

   EAX = S1, EDX = S2 on entry; ESI and EDI are saved and restored. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

TILTYARD_ASM_FUNCTION(CompareStr, 4)
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        mov     esi, eax
        mov     edi, edx
        xor     eax, eax                /* L1 */
        xor     edx, edx                /* L2 */
        test    esi, esi
        jz      .Lhave_length1
        mov     eax, [esi - 4]
.Lhave_length1:
        test    edi, edi
        jz      .Lhave_length2
        mov     edx, [edi - 4]
.Lhave_length2:
        mov     ecx, eax
        cmp     eax, edx
        jle     .Lhave_common_length
        mov     ecx, edx                /* N = min(L1, L2) */
.Lhave_common_length:
        sub     eax, edx                /* length difference, if all pairs equal */
        cmp     ecx, ecx                /* ZF = 1 for N = 0 */
        repe cmpsb
        je      .Ldone
        movzx   eax, byte ptr [esi - 1] /* the first differing pair */
        movzx   edx, byte ptr [edi - 1]
        sub     eax, edx
.Ldone:
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        ret
TILTYARD_ASM_END(CompareStr)

TILTYARD_ASM_NO_EXECUTABLE_STACK
