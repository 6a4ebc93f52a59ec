/* Unit CompareStr_NOM, hand-written part: a forward word scan that settles a
   differing word by reversing its byte order. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* CompareStr_NOM_IA32_3: whole words first, then the bytes left over.

   1. Save EBX, ESI, EDI; ESI := L1, EDI := L2 (0 for null).
   2. ECX := m (L1, or L2 when L1 > L2 signed).
   3. ESI := L1 - L2, the result should no character differ;
      EDI := m AND 3 (tail bytes), ECX := m SHR 2 (whole words).
   4. Word loop (ECX > 0): EBX := word of S1, compared with that of S2;
      LEA moves both pointers on without touching the flags.
   5. Byte loop (EDI > 0) over the tail.
   6. Nothing differs: L1 - L2.
   7. A differing word: BSWAP both so that the first character is the most
      significant byte; their unsigned difference orders them by the first
      differing character. Above: +1, else -1. A differing byte: the same
      decision on the two bytes.

   EAX = S1 and EDX = S2 walk forwards. Nothing past m is read, and a null
   string has m = 0, so its pointer is never used. Needs BSWAP. */
.macro NOM_IA32_3_BODY
        SAVE_REGISTER ebx
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        xor     esi, esi
        test    eax, eax
        jz      .Ls1_length_known\@
        mov     esi, [eax - 4]          /* L1 */
.Ls1_length_known\@:
        xor     edi, edi
        test    edx, edx
        jz      .Ls2_length_known\@
        mov     edi, [edx - 4]          /* L2 */
.Ls2_length_known\@:
        mov     ecx, esi
        cmp     esi, edi
        jle     .Lhave_common_length\@
        mov     ecx, edi                /* ECX = m */
.Lhave_common_length\@:
        sub     esi, edi                /* L1 - L2 */
        mov     edi, ecx
        and     edi, 3                  /* tail bytes */
        shr     ecx, 2                  /* whole words */
        test    ecx, ecx
        jle     .Lscan_tail\@
.Lscan_words\@:
        mov     ebx, [eax]
        cmp     ebx, [edx]
        jne     .Lword_differs\@
        lea     eax, [eax + 4]
        lea     edx, [edx + 4]
        sub     ecx, 1
        jnz     .Lscan_words\@
.Lscan_tail\@:
        test    edi, edi
        jle     .Lno_difference\@
.Lscan_bytes\@:
        mov     bl, [eax]
        cmp     bl, [edx]
        jne     .Lbyte_differs\@
        lea     eax, [eax + 1]
        lea     edx, [edx + 1]
        sub     edi, 1
        jnz     .Lscan_bytes\@
.Lno_difference\@:
        mov     eax, esi                /* the length difference */
        REMEMBER_FRAME
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Lword_differs\@:
        mov     esi, [edx]
        bswap   ebx                     /* first character now the top byte */
        bswap   esi
        sub     ebx, esi
.Lbyte_differs\@:                       /* flags: S1's unit against S2's */
        ja      .Ls1_greater\@
        mov     eax, -1
        REMEMBER_FRAME
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Ls1_greater\@:
        mov     eax, 1
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        ret
.endm

TILTYARD_ASM_FUNCTION(CompareStr_NOM_IA32_3_a, 8)
        NOM_IA32_3_BODY
TILTYARD_ASM_END(CompareStr_NOM_IA32_3_a)

TILTYARD_ASM_FUNCTION(CompareStr_NOM_IA32_3_b, 4)
        NOM_IA32_3_BODY
TILTYARD_ASM_END(CompareStr_NOM_IA32_3_b)

TILTYARD_ASM_FUNCTION(CompareStr_NOM_IA32_3_c, 0)
        NOM_IA32_3_BODY
TILTYARD_ASM_END(CompareStr_NOM_IA32_3_c)

TILTYARD_ASM_FUNCTION(CompareStr_NOM_IA32_3_d, 12)
        NOM_IA32_3_BODY
TILTYARD_ASM_END(CompareStr_NOM_IA32_3_d)

TILTYARD_ASM_NO_EXECUTABLE_STACK
