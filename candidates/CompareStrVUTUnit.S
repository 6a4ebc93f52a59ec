/* Unit CompareStrVUTUnit: the string-instruction scan of the baseline with
   the common length taken by a conditional move instead of a branch. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* CompareStr_VUT_IA32ext_1: the baseline's REPE CMPSB, branch-free set-up.

   1. ESI := S1, EDI := S2 (both saved first).
   2. EAX := L1, EDX := L2; a null reference is tested and left in place as
      its own length 0.
   3. ECX := m by CMP and CMOVA: no data-dependent branch before the scan.
   4. CMP ECX, ECX sets ZF so that m = 0 counts as all pairs equal; then
      REPE CMPSB over m pairs.
   5. ZF set: L1 - L2. Otherwise the differing pair sits just before ESI and
      EDI: its byte difference.

   Returns the baseline's value in every case. Needs CMOV. */
.macro VUT_IA32EXT_1_BODY
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        mov     esi, eax
        mov     edi, edx
        test    eax, eax
        jz      .Ls1_length_known\@     /* null: EAX already holds 0 */
        mov     eax, [eax - 4]
.Ls1_length_known\@:
        test    edx, edx
        jz      .Ls2_length_known\@
        mov     edx, [edx - 4]
.Ls2_length_known\@:
        mov     ecx, eax
        cmp     ecx, edx
        cmova   ecx, edx                /* ECX = m */
        cmp     ecx, ecx                /* ZF = 1 for m = 0 */
        repe cmpsb
        je      .Lcommon_part_equal\@
        movzx   eax, byte ptr [esi - 1] /* the first differing pair */
        movzx   edx, byte ptr [edi - 1]
.Lcommon_part_equal\@:
        sub     eax, edx                /* byte or length difference */
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        ret
.endm

TILTYARD_ASM_FUNCTION(CompareStr_VUT_IA32ext_1_a, 8)
        VUT_IA32EXT_1_BODY
TILTYARD_ASM_END(CompareStr_VUT_IA32ext_1_a)

TILTYARD_ASM_FUNCTION(CompareStr_VUT_IA32ext_1_b, 12)
        VUT_IA32EXT_1_BODY
TILTYARD_ASM_END(CompareStr_VUT_IA32ext_1_b)

TILTYARD_ASM_FUNCTION(CompareStr_VUT_IA32ext_1_c, 0)
        VUT_IA32EXT_1_BODY
TILTYARD_ASM_END(CompareStr_VUT_IA32ext_1_c)

TILTYARD_ASM_FUNCTION(CompareStr_VUT_IA32ext_1_d, 4)
        VUT_IA32EXT_1_BODY
TILTYARD_ASM_END(CompareStr_VUT_IA32ext_1_d)

TILTYARD_ASM_NO_EXECUTABLE_STACK
