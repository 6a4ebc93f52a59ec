/* CompareStr_EXA_IA32_1: a byte loop with one negative index for both
   strings. Put your own author tag in place of EXA.

   1. Equal references (both null included): equal.
   2. One null: it is the empty string, so the other's length decides.
   3. Both pointers past the common part of m characters, ECX = -m, count up
      to zero; the first differing pair gives the byte difference.
   4. No difference in the common part: the length difference.

   EAX = S1, EDX = S2, EBX = length difference, ESI and EDI the bytes. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

.macro EXA_IA32_1_BODY
        cmp     eax, edx
        je      .Lequal_references\@
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jz      .Ls2_null\@
        SAVE_REGISTER ebx
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        mov     ebx, [eax - 4]          /* length of S1 */
        mov     esi, [edx - 4]          /* length of S2 */
        mov     ecx, ebx
        sub     ebx, esi                /* length difference */
        jle     1f
        mov     ecx, esi                /* S2 is the shorter: m = its length */
1:      add     eax, ecx
        add     edx, ecx
        neg     ecx
        jz      .Llengths_decide\@
.Lscan_bytes\@:
        movzx   esi, byte ptr [eax + ecx]
        movzx   edi, byte ptr [edx + ecx]
        sub     esi, edi                /* byte difference */
        jnz     .Lbyte_differs\@
        inc     ecx
        jnz     .Lscan_bytes\@
.Llengths_decide\@:
        mov     eax, ebx
        REMEMBER_FRAME
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Lbyte_differs\@:
        mov     eax, esi
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        ret
.Lequal_references\@:
        xor     eax, eax
        ret
.Ls1_null\@:                            /* S2 is not null */
        mov     eax, [edx - 4]
        neg     eax
        ret
.Ls2_null\@:
        mov     eax, [eax - 4]
        ret
.endm

TILTYARD_ASM_CANDIDATE(CompareStr_EXA_IA32_1, EXA_IA32_1_BODY)
TILTYARD_ASM_UNIT_END
