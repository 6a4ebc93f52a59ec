/* CompareStrYEBUnit, hand-written: five end-relative word scans. All settle
   equal references, null strings and a differing first byte without saving
   a register, then walk both strings in 32-bit words with one negative index
   k shared by both, the pointers having been moved past the common part.
   Terms (common length m, negative index k, byte/length/pair difference) as
   in candidates/README.md. Function names carry no underscore before the
   copy letter (CompareStr_YEB_IA32_12a ...). */
#include "candidates/asm_macros.h"

        .intel_syntax noprefix

/* CompareStr_YEB_IA32_12: first word with BSWAP, scan with 16-bit halves.

   1. Equal references (both null included): 0 at once.
   2. TEST of the AND of the references: zero means one may be null; S1 null
      gives 0 - L2, S2 null gives L1. Non-zero skips both null tests.
   3. ECX := first word of S2; its low byte against the first byte of S1:
      differing, return their byte difference. No register saved so far.
   4. EBX := first word of S1 (EBX saved). Unequal words are settled here:
      byte 1 differs -> byte difference of byte 1, unless a length is 0;
      byte 1 equal -> BSWAP both and subtract (pair difference of bytes 2 and
      3), unless a length is at most 2. Those length tests keep bytes past a
      zero byte out of the result; they return L1 - L2 instead.
   5. -m from the borrow of L1 - L2, no branch; both pointers advanced by m.
   6. k += 4 first (offset 0 is known equal); k >= 0 ends with D. A differing
      word: low halves differ -> their pair difference; else shift both high
      halves down and take their pair difference when k <= -3, else D.

   EAX = S1 pointer, EDX = S2 pointer, EBX/ECX = the two words, ESI = k,
   EDI = D. EBX, EDI, ESI are pushed in that order. */
.macro YEB_IA32_12
        cmp     eax, edx
        je      .Lsame_reference\@
        test    eax, edx
        jz      .Lmaybe_null\@          /* no bit in common: one may be null */
.Lboth_present\@:
        mov     ecx, [edx]              /* first word of S2 */
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        push    ebx
        mov     ebx, [eax]              /* first word of S1 */
        cmp     ebx, ecx
        je      .Lscan_setup\@
        mov     eax, [eax - 4]          /* L1 */
        mov     edx, [edx - 4]          /* L2 */
        cmp     bh, ch
        jne     .Lbyte1_differs\@
        cmp     eax, 2                  /* bytes 2 and 3 are characters or */
        jbe     .Lfirst_word_lengths\@  /* a zero byte only when L1, L2 >= 3 */
        cmp     edx, 2
        jbe     .Lfirst_word_lengths\@
        bswap   ebx                     /* bytes 0, 1 equal: the high halves */
        bswap   ecx                     /* cancel, bytes 2 and 3 remain */
        mov     eax, ebx
        sub     eax, ecx
        pop     ebx
        ret
.Lbyte1_differs\@:
        test    eax, eax                /* byte 1 counts once both strings */
        jz      .Lfirst_word_lengths\@  /* have at least one character */
        test    edx, edx
        jz      .Lfirst_word_lengths\@
        movzx   eax, bh
        movzx   edx, ch
        sub     eax, edx
        pop     ebx
        ret
.Lfirst_word_lengths\@:
        sub     eax, edx
        pop     ebx
        ret
        /* The exits of steps 1 to 3 stand here, between the stages,
           so that every branch from the top stays a short one. */
.Lsame_reference\@:
        xor     eax, eax
        ret
.Lmaybe_null\@:
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jnz     .Lboth_present\@
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\@:
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.Lfirst_byte_differs\@:
        movzx   eax, byte ptr [eax]
        movzx   ecx, cl
        sub     eax, ecx
        ret
.Lscan_setup\@:
        push    edi
        push    esi
        mov     edi, [eax - 4]          /* L1 */
        mov     ecx, edi
        xor     esi, esi
        sub     edi, [edx - 4]          /* D; borrow when L1 < L2 */
        adc     esi, -1                 /* 0 after a borrow, else -1 */
        and     esi, edi                /* 0 or D */
        sub     esi, ecx                /* -L1 or D - L1 = -L2: -m */
        sub     eax, esi                /* both pointers past the common part */
        sub     edx, esi
.Lscan_words\@:
        add     esi, 4                  /* offset 0 is known equal */
        jns     .Llength_difference\@
        mov     ebx, [eax + esi]
        mov     ecx, [edx + esi]
        cmp     ebx, ecx
        je      .Lscan_words\@
        cmp     bx, cx
        jne     .Lpair_differs\@
        shr     ebx, 16
        shr     ecx, 16
        cmp     esi, -3
        jg      .Llength_difference\@   /* bytes 2 and 3 at or past m */
.Lpair_differs\@:
        movzx   eax, bh                 /* 256 * byte 0 + byte 1 of each */
        mov     ah, bl
        movzx   edx, ch
        mov     dh, cl
        sub     eax, edx
        pop     esi
        pop     edi
        pop     ebx
        ret
.Llength_difference\@:
        mov     eax, edi
        pop     esi
        pop     edi
        pop     ebx
        ret
.endm

/* CompareStr_YEB_IA32_14: the first-word stage of _12, then a scan that
   finds the differing byte with BSF.

   1.-4. As CompareStr_YEB_IA32_12.
   5. EBX := L1 - L2 = D, pushed so that it waits on the stack; -m in ECX
      from the borrow; both pointers advanced by m.
   6. k += 4 first (offset 0 is known equal); k >= 0 ends with D. A differing
      word: BSF of the XOR, SHR 3 gives j, the first differing byte; k += j;
      at or past m -> D, else the byte difference there.

   EAX = S1 pointer, EDX = S2 pointer, ECX = k, EBX = XOR of the words;
   [esp] = D, [esp + 4] = the caller's EBX. */
.macro YEB_IA32_14
        cmp     eax, edx
        je      .Lsame_reference\@
        test    eax, edx
        jz      .Lmaybe_null\@          /* no bit in common: one may be null */
.Lboth_present\@:
        mov     ecx, [edx]              /* first word of S2 */
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        push    ebx
        mov     ebx, [eax]              /* first word of S1 */
        cmp     ebx, ecx
        je      .Lscan_setup\@
        mov     eax, [eax - 4]          /* L1 */
        mov     edx, [edx - 4]          /* L2 */
        cmp     bh, ch
        jne     .Lbyte1_differs\@
        cmp     eax, 2                  /* bytes 2 and 3 are characters or */
        jbe     .Lfirst_word_lengths\@  /* a zero byte only when L1, L2 >= 3 */
        cmp     edx, 2
        jbe     .Lfirst_word_lengths\@
        bswap   ebx                     /* bytes 0, 1 equal: the high halves */
        bswap   ecx                     /* cancel, bytes 2 and 3 remain */
        mov     eax, ebx
        sub     eax, ecx
        pop     ebx
        ret
.Lbyte1_differs\@:
        test    eax, eax                /* byte 1 counts once both strings */
        jz      .Lfirst_word_lengths\@  /* have at least one character */
        test    edx, edx
        jz      .Lfirst_word_lengths\@
        movzx   eax, bh
        movzx   edx, ch
        sub     eax, edx
        pop     ebx
        ret
.Lfirst_word_lengths\@:
        sub     eax, edx
        pop     ebx
        ret
        /* The exits of steps 1 to 3 stand here, between the stages,
           so that every branch from the top stays a short one. */
.Lsame_reference\@:
        xor     eax, eax
        ret
.Lmaybe_null\@:
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jnz     .Lboth_present\@
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\@:
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.Lfirst_byte_differs\@:
        movzx   eax, byte ptr [eax]
        movzx   ecx, cl
        sub     eax, ecx
        ret
.Lscan_setup\@:
        mov     ebx, [eax - 4]          /* L1 */
        xor     ecx, ecx
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        push    ebx                     /* D waits on the stack */
        adc     ecx, -1                 /* 0 after a borrow, else -1 */
        and     ecx, ebx                /* 0 or D */
        sub     ecx, [eax - 4]          /* -L1 or D - L1 = -L2: -m */
        sub     eax, ecx                /* both pointers past the common part */
        sub     edx, ecx
.Lscan_words\@:
        add     ecx, 4                  /* offset 0 is known equal */
        jns     .Llength_difference\@
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jz      .Lscan_words\@
        bsf     ebx, ebx
        shr     ebx, 3                  /* j: first differing byte, 0 to 3 */
        add     ecx, ebx
        jns     .Llength_difference\@   /* at or past m */
        movzx   eax, byte ptr [eax + ecx]
        movzx   edx, byte ptr [edx + ecx]
        sub     eax, edx
        pop     ecx                     /* drop D */
        pop     ebx
        ret
.Llength_difference\@:
        pop     eax                     /* D */
        pop     ebx
        ret
.endm

/* CompareStr_YEB_IA32_15: no first-word stage; a do-while scan from offset
   0 with BSF. Returns the baseline's value.

   1.-3. As CompareStr_YEB_IA32_12 (first word of S2 into ECX, low byte
      against the first byte of S1).
   4. EBX saved; EBX := D, pushed; -m in ECX from the borrow (ADC); both
      pointers advanced by m.
   5. do: XOR of the two words; non-zero -> BSF, SHR 3 gives j; k += j; at
      or past m -> D, else the byte difference there. k += 4 while k < 0.
      The word at offset 0 is read even when m = 0.
   6. D.

   EAX = S1 pointer, EDX = S2 pointer, ECX = k, EBX = XOR of the words;
   [esp] = D, [esp + 4] = the caller's EBX. */
.macro YEB_IA32_15
        cmp     eax, edx
        je      .Lsame_reference\@
        test    eax, edx
        jz      .Lmaybe_null\@          /* no bit in common: one may be null */
.Lboth_present\@:
        mov     ecx, [edx]              /* first word of S2 */
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        push    ebx
        mov     ebx, [eax - 4]          /* L1 */
        xor     ecx, ecx
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        push    ebx                     /* D waits on the stack */
        adc     ecx, -1                 /* 0 after a borrow, else -1 */
        and     ecx, ebx                /* 0 or D */
        sub     ecx, [eax - 4]          /* -L1 or D - L1 = -L2: -m */
        sub     eax, ecx                /* both pointers past the common part */
        sub     edx, ecx
.Lscan_words\@:
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jnz     .Lword_differs\@
        add     ecx, 4
        js      .Lscan_words\@
.Llength_difference\@:
        pop     eax                     /* D */
        pop     ebx
        ret
.Lword_differs\@:
        bsf     ebx, ebx
        shr     ebx, 3                  /* j: first differing byte, 0 to 3 */
        add     ecx, ebx
        jns     .Llength_difference\@   /* at or past m */
        movzx   eax, byte ptr [eax + ecx]
        movzx   edx, byte ptr [edx + ecx]
        sub     eax, edx
        pop     ecx                     /* drop D */
        pop     ebx
        ret
.Lsame_reference\@:
        xor     eax, eax
        ret
.Lmaybe_null\@:
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jnz     .Lboth_present\@
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\@:
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.Lfirst_byte_differs\@:
        movzx   eax, byte ptr [eax]
        movzx   ecx, cl
        sub     eax, ecx
        ret
.endm

/* CompareStr_YEB_IA32_16: CompareStr_YEB_IA32_15 with only the first byte
   of S2 loaded (MOVZX) for the first-byte test. Returns the baseline's
   value.

   1.-2. As CompareStr_YEB_IA32_12.
   3. ECX := first byte of S2 (MOVZX) against the first byte of S1:
      differing, return their byte difference.
   4.-6. As CompareStr_YEB_IA32_15.

   EAX = S1 pointer, EDX = S2 pointer, ECX = k, EBX = XOR of the words;
   [esp] = D, [esp + 4] = the caller's EBX. */
.macro YEB_IA32_16
        cmp     eax, edx
        je      .Lsame_reference\@
        test    eax, edx
        jz      .Lmaybe_null\@          /* no bit in common: one may be null */
.Lboth_present\@:
        movzx   ecx, byte ptr [edx]     /* first byte of S2 */
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        push    ebx
        mov     ebx, [eax - 4]          /* L1 */
        xor     ecx, ecx
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        push    ebx                     /* D waits on the stack */
        adc     ecx, -1                 /* 0 after a borrow, else -1 */
        and     ecx, ebx                /* 0 or D */
        sub     ecx, [eax - 4]          /* -L1 or D - L1 = -L2: -m */
        sub     eax, ecx                /* both pointers past the common part */
        sub     edx, ecx
.Lscan_words\@:
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jnz     .Lword_differs\@
        add     ecx, 4
        js      .Lscan_words\@
.Llength_difference\@:
        pop     eax                     /* D */
        pop     ebx
        ret
.Lword_differs\@:
        bsf     ebx, ebx
        shr     ebx, 3                  /* j: first differing byte, 0 to 3 */
        add     ecx, ebx
        jns     .Llength_difference\@   /* at or past m */
        movzx   eax, byte ptr [eax + ecx]
        movzx   edx, byte ptr [edx + ecx]
        sub     eax, edx
        pop     ecx                     /* drop D */
        pop     ebx
        ret
.Lsame_reference\@:
        xor     eax, eax
        ret
.Lmaybe_null\@:
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jnz     .Lboth_present\@
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\@:
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.Lfirst_byte_differs\@:
        movzx   eax, byte ptr [eax]
        sub     eax, ecx                /* ECX already zero-extended */
        ret
.endm

/* CompareStr_YEB_IA32_17: CompareStr_YEB_IA32_16 with the common length
   taken from SBB ECX, ECX, which needs no clearing of ECX first. Returns the
   baseline's value.

   1.-3. As CompareStr_YEB_IA32_16.
   4. EBX saved; EBX := D, pushed; SBB ECX, ECX gives -1 after a borrow
      (L1 < L2), else 0; AND with D, plus L2 gives m; NEG gives -m. Both
      pointers advanced by m.
   5.-6. As CompareStr_YEB_IA32_15.

   EAX = S1 pointer, EDX = S2 pointer, ECX = k, EBX = XOR of the words;
   [esp] = D, [esp + 4] = the caller's EBX. */
.macro YEB_IA32_17
        cmp     eax, edx
        je      .Lsame_reference\@
        test    eax, edx
        jz      .Lmaybe_null\@          /* no bit in common: one may be null */
.Lboth_present\@:
        movzx   ecx, byte ptr [edx]     /* first byte of S2 */
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        push    ebx
        mov     ebx, [eax - 4]          /* L1 */
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        push    ebx                     /* D waits on the stack */
        sbb     ecx, ecx                /* -1 after a borrow, else 0 */
        and     ecx, ebx                /* D (L1 < L2) or 0 */
        add     ecx, [edx - 4]          /* L1 or L2: m */
        neg     ecx                     /* -m */
        sub     eax, ecx                /* both pointers past the common part */
        sub     edx, ecx
.Lscan_words\@:
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jnz     .Lword_differs\@
        add     ecx, 4
        js      .Lscan_words\@
.Llength_difference\@:
        pop     eax                     /* D */
        pop     ebx
        ret
.Lword_differs\@:
        bsf     ebx, ebx
        shr     ebx, 3                  /* j: first differing byte, 0 to 3 */
        add     ecx, ebx
        jns     .Llength_difference\@   /* at or past m */
        movzx   eax, byte ptr [eax + ecx]
        movzx   edx, byte ptr [edx + ecx]
        sub     eax, edx
        pop     ecx                     /* drop D */
        pop     ebx
        ret
.Lsame_reference\@:
        xor     eax, eax
        ret
.Lmaybe_null\@:
        test    eax, eax
        jz      .Ls1_null\@
        test    edx, edx
        jnz     .Lboth_present\@
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\@:
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.Lfirst_byte_differs\@:
        movzx   eax, byte ptr [eax]
        sub     eax, ecx                /* ECX already zero-extended */
        ret
.endm

/* The copies: remainders modulo 16 as the reports show them. */
CANDIDATE_ENTRY(CompareStr_YEB_IA32_12a, 4)
        YEB_IA32_12
CANDIDATE_END(CompareStr_YEB_IA32_12a)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_12b, 8)
        YEB_IA32_12
CANDIDATE_END(CompareStr_YEB_IA32_12b)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_12c, 12)
        YEB_IA32_12
CANDIDATE_END(CompareStr_YEB_IA32_12c)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_12d, 0)
        YEB_IA32_12
CANDIDATE_END(CompareStr_YEB_IA32_12d)

CANDIDATE_ENTRY(CompareStr_YEB_IA32_14a, 0)
        YEB_IA32_14
CANDIDATE_END(CompareStr_YEB_IA32_14a)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_14b, 4)
        YEB_IA32_14
CANDIDATE_END(CompareStr_YEB_IA32_14b)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_14c, 8)
        YEB_IA32_14
CANDIDATE_END(CompareStr_YEB_IA32_14c)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_14d, 12)
        YEB_IA32_14
CANDIDATE_END(CompareStr_YEB_IA32_14d)

CANDIDATE_ENTRY(CompareStr_YEB_IA32_15a, 12)
        YEB_IA32_15
CANDIDATE_END(CompareStr_YEB_IA32_15a)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_15b, 4)
        YEB_IA32_15
CANDIDATE_END(CompareStr_YEB_IA32_15b)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_15c, 0)
        YEB_IA32_15
CANDIDATE_END(CompareStr_YEB_IA32_15c)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_15d, 8)
        YEB_IA32_15
CANDIDATE_END(CompareStr_YEB_IA32_15d)

CANDIDATE_ENTRY(CompareStr_YEB_IA32_16a, 0)
        YEB_IA32_16
CANDIDATE_END(CompareStr_YEB_IA32_16a)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_16b, 8)
        YEB_IA32_16
CANDIDATE_END(CompareStr_YEB_IA32_16b)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_16c, 4)
        YEB_IA32_16
CANDIDATE_END(CompareStr_YEB_IA32_16c)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_16d, 12)
        YEB_IA32_16
CANDIDATE_END(CompareStr_YEB_IA32_16d)

CANDIDATE_ENTRY(CompareStr_YEB_IA32_17a, 4)
        YEB_IA32_17
CANDIDATE_END(CompareStr_YEB_IA32_17a)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_17b, 8)
        YEB_IA32_17
CANDIDATE_END(CompareStr_YEB_IA32_17b)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_17c, 12)
        YEB_IA32_17
CANDIDATE_END(CompareStr_YEB_IA32_17c)
CANDIDATE_ENTRY(CompareStr_YEB_IA32_17d, 0)
        YEB_IA32_17
CANDIDATE_END(CompareStr_YEB_IA32_17d)

CANDIDATE_UNIT_END
