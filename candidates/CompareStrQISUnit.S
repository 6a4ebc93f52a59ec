/* Unit CompareStrQISUnit: an end-relative word scan with one negative index
   shared by both strings and a bit scan to find the differing byte. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* CompareStr_QIS_IA32_1

   1. Equal references (two nulls included): 0, nothing read.
   2. One TEST of S1 AND S2 covers both null checks; only when it is zero
      are the references looked at: S1 null gives -L2, S2 null gives L1.
   3. First bytes differ: their byte difference. Steps 1 to 3 save nothing.
   4. Save EBX; EBX := D = L1 - L2, pushed to wait on the stack. The borrow
      of that subtraction gives m without a branch: SBB ECX, ECX is -1 when
      L1 < L2, AND with D, plus L2. Both pointers move past the common part;
      ECX := k = -m.
   5. Do-while over words at offsets 0, 4, 8 ...: XOR of the two words;
      k += 4 while k < 0. The word at offset 0 is read even when m = 0.
   6. A differing word: BSF and SHR 3 give the byte j within it, i := k + j.
      Past m (i > 0): D. At or below m: the byte difference at m + i. At m
      itself the shorter string's zero byte faces a non-zero character of
      the longer one, so the sign is that of D.
   7. No word differs: D.

   EAX = S1, EDX = S2. Word reads start below m (at offset 0 when m = 0),
   so they stay inside the storage rule. Needs BSF. */
.macro QIS_IA32_1_BODY
        cmp     eax, edx
        je      .Lequal_references\@
        test    eax, edx
        jz      .Lone_may_be_null\@
.Lcompare_first_byte\@:
        movzx   ecx, byte ptr [edx]
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        SAVE_REGISTER ebx
        mov     ebx, [eax - 4]
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        PUSH_VALUE ebx                  /* D waits on the stack */
        sbb     ecx, ecx                /* -1 after a borrow, else 0 */
        and     ecx, ebx                /* D or 0 */
        add     ecx, [edx - 4]          /* m */
        add     eax, ecx                /* both just past the common part */
        add     edx, ecx
        neg     ecx                     /* k = -m */
.Lscan_words\@:
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jnz     .Lword_differs\@
        add     ecx, 4
        jl      .Lscan_words\@
        REMEMBER_FRAME
        POP_VALUE eax                   /* D */
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Lword_differs\@:
        bsf     ebx, ebx
        shr     ebx, 3                  /* j, the first differing byte */
        add     ebx, ecx                /* i = k + j; flags for JG */
        movzx   eax, byte ptr [eax + ebx]
        jg      .Lpast_common_length\@
        movzx   edx, byte ptr [edx + ebx]
        sub     eax, edx                /* byte difference at m + i */
        REMEMBER_FRAME
        POP_VALUE edx                   /* drop D */
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Lpast_common_length\@:
        POP_VALUE eax                   /* D */
        RESTORE_REGISTER ebx
        ret
.Lfirst_byte_differs\@:                 /* nothing saved from here on */
        movzx   eax, byte ptr [eax]
        sub     eax, ecx
        ret
.Lequal_references\@:
        xor     eax, eax
        ret
.Lone_may_be_null\@:
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jnz     .Lcompare_first_byte\@  /* neither null after all */
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\@:                            /* S2 is not null: step 1 */
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.endm

TILTYARD_ASM_FUNCTION(CompareStr_QIS_IA32_1_a, 0)
        QIS_IA32_1_BODY
TILTYARD_ASM_END(CompareStr_QIS_IA32_1_a)

TILTYARD_ASM_FUNCTION(CompareStr_QIS_IA32_1_b, 8)
        QIS_IA32_1_BODY
TILTYARD_ASM_END(CompareStr_QIS_IA32_1_b)

TILTYARD_ASM_FUNCTION(CompareStr_QIS_IA32_1_c, 4)
        QIS_IA32_1_BODY
TILTYARD_ASM_END(CompareStr_QIS_IA32_1_c)

TILTYARD_ASM_FUNCTION(CompareStr_QIS_IA32_1_d, 12)
        QIS_IA32_1_BODY
TILTYARD_ASM_END(CompareStr_QIS_IA32_1_d)

TILTYARD_ASM_NO_EXECUTABLE_STACK
