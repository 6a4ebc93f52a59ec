/* CompareStrYEBUnit, hand-written: five end-relative word scans. All settle
   equal references, null strings and a differing first byte without saving
   a register, then walk both strings in 32-bit words with one negative index
   k shared by both, the pointers having been moved past the common part.
   Terms (common length m, negative index k, byte/length/pair difference) as
   in candidates/README.md. Function names carry no underscore before the
   copy letter (CompareStr_YEB_IA32_12a ...). */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* One frame for the five algorithms; the switches pick their stages.

   first_load   4: steps 3 and the first-byte exit read the first word of S2
                   into ECX and compare its low byte (CL);
                1: they read only the first byte of S2 (MOVZX), so the exit
                   subtracts ECX as it stands.
   first_word   1: the first-word stage of step 4 (BSWAP, pair difference)
                   runs before the scan, and the exits of steps 1 to 3 stand
                   between the two so that every branch from the top stays
                   a short one; 0: no such stage, the exits stand at the end.
   scan         SCAN_HALVES: ESI = k, EDI = D, 16-bit halves decide (_12);
                SCAN_WHILE:  k += 4 before each word (offset 0 known equal),
                             BSF finds the byte (_14);
                SCAN_DO:     do-while from offset 0, BSF finds the byte
                             (_15 on).
   minus_m      MINUS_M_ADC: -m in ECX from ADC ECX, -1 after clearing ECX;
                MINUS_M_SBB: -m from SBB ECX, ECX, which needs no clearing
                             (_17). Not used by SCAN_HALVES, which has its
                             own setup.

   EAX = S1 pointer, EDX = S2 pointer throughout. */
#define SCAN_HALVES 0
#define SCAN_WHILE 1
#define SCAN_DO 2
#define MINUS_M_ADC 0
#define MINUS_M_SBB 1

/* The exits of steps 1 to 3: nothing is saved yet. */
.macro YEB_EARLY_EXITS first_load, id
.Lsame_reference\id:
        xor     eax, eax
        ret
.Lmaybe_null\id:
        test    eax, eax
        jz      .Ls1_null\id
        test    edx, edx
        jnz     .Lboth_present\id
        mov     eax, [eax - 4]          /* S2 null: L1 */
        ret
.Ls1_null\id:
        mov     eax, [edx - 4]
        neg     eax                     /* 0 - L2 */
        ret
.Lfirst_byte_differs\id:
        movzx   eax, byte ptr [eax]
.if \first_load == 4
        movzx   ecx, cl
        sub     eax, ecx
.else
        sub     eax, ecx                /* ECX already zero-extended */
.endif
        ret
.endm

.macro YEB_FRAME first_load, first_word, scan, minus_m
        cmp     eax, edx
        je      .Lsame_reference\@
        test    eax, edx
        jz      .Lmaybe_null\@          /* no bit in common: one may be null */
.Lboth_present\@:
.if \first_load == 4
        mov     ecx, [edx]              /* first word of S2 */
.else
        movzx   ecx, byte ptr [edx]     /* first byte of S2 */
.endif
        cmp     cl, [eax]
        jne     .Lfirst_byte_differs\@
        SAVE_REGISTER ebx
.if \first_word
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
        REMEMBER_FRAME
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Lbyte1_differs\@:
        test    eax, eax                /* byte 1 counts once both strings */
        jz      .Lfirst_word_lengths\@  /* have at least one character */
        test    edx, edx
        jz      .Lfirst_word_lengths\@
        movzx   eax, bh
        movzx   edx, ch
        sub     eax, edx
        REMEMBER_FRAME
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Lfirst_word_lengths\@:
        sub     eax, edx
        REMEMBER_FRAME                  /* the frame of .Lscan_setup */
        RESTORE_REGISTER ebx
        ret
        YEB_EARLY_EXITS \first_load, \@ /* nothing saved here */
.Lscan_setup\@:
        RESUME_FRAME
.endif
.if \scan == SCAN_HALVES
        SAVE_REGISTER edi
        SAVE_REGISTER esi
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
        REMEMBER_FRAME
        RESTORE_REGISTER esi
        RESTORE_REGISTER edi
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.Llength_difference\@:
        mov     eax, edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER edi
        RESTORE_REGISTER ebx
        ret
.else
        mov     ebx, [eax - 4]          /* L1 */
.if \minus_m == MINUS_M_ADC
        xor     ecx, ecx
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        PUSH_VALUE ebx                  /* D waits on the stack */
        adc     ecx, -1                 /* 0 after a borrow, else -1 */
        and     ecx, ebx                /* 0 or D */
        sub     ecx, [eax - 4]          /* -L1 or D - L1 = -L2: -m */
.else
        sub     ebx, [edx - 4]          /* D; borrow when L1 < L2 */
        PUSH_VALUE ebx                  /* D waits on the stack */
        sbb     ecx, ecx                /* -1 after a borrow, else 0 */
        and     ecx, ebx                /* D (L1 < L2) or 0 */
        add     ecx, [edx - 4]          /* L1 or L2: m */
        neg     ecx                     /* -m */
.endif
        sub     eax, ecx                /* both pointers past the common part */
        sub     edx, ecx
.Lscan_words\@:
.if \scan == SCAN_WHILE
        add     ecx, 4                  /* offset 0 is known equal */
        jns     .Llength_difference\@
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jz      .Lscan_words\@
.else
        mov     ebx, [eax + ecx]
        xor     ebx, [edx + ecx]
        jnz     .Lword_differs\@
        add     ecx, 4
        js      .Lscan_words\@
.Llength_difference\@:
        REMEMBER_FRAME
        POP_VALUE eax                   /* D */
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.endif
.Lword_differs\@:
        bsf     ebx, ebx
        shr     ebx, 3                  /* j: first differing byte, 0 to 3 */
        add     ecx, ebx
        jns     .Llength_difference\@   /* at or past m */
        movzx   eax, byte ptr [eax + ecx]
        movzx   edx, byte ptr [edx + ecx]
        sub     eax, edx
.if \scan == SCAN_WHILE                  /* SCAN_DO: the early exits follow */
        REMEMBER_FRAME
.endif
        POP_VALUE ecx                   /* drop D */
        RESTORE_REGISTER ebx
        ret
.if \scan == SCAN_WHILE
        RESUME_FRAME
.Llength_difference\@:
        POP_VALUE eax                   /* D */
        RESTORE_REGISTER ebx
        ret
.endif
.endif
.if \first_word == 0
        YEB_EARLY_EXITS \first_load, \@
.endif
.endm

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

   EBX/ECX = the two words, ESI = k, EDI = D. EBX, EDI, ESI are pushed in
   that order. */
.macro YEB_IA32_12
        YEB_FRAME 4, 1, SCAN_HALVES, MINUS_M_ADC
.endm

/* CompareStr_YEB_IA32_14: the first-word stage of _12, then a scan that
   finds the differing byte with BSF.

   1.-4. As CompareStr_YEB_IA32_12.
   5. EBX := L1 - L2 = D, pushed so that it waits on the stack; -m in ECX
      from the borrow; both pointers advanced by m.
   6. k += 4 first (offset 0 is known equal); k >= 0 ends with D. A differing
      word: BSF of the XOR, SHR 3 gives j, the first differing byte; k += j;
      at or past m -> D, else the byte difference there.

   ECX = k, EBX = XOR of the words; [esp] = D, [esp + 4] = the caller's
   EBX. */
.macro YEB_IA32_14
        YEB_FRAME 4, 1, SCAN_WHILE, MINUS_M_ADC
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

   ECX = k, EBX = XOR of the words; [esp] = D, [esp + 4] = the caller's
   EBX. */
.macro YEB_IA32_15
        YEB_FRAME 4, 0, SCAN_DO, MINUS_M_ADC
.endm

/* CompareStr_YEB_IA32_16: CompareStr_YEB_IA32_15 with only the first byte
   of S2 loaded (MOVZX) for the first-byte test. Returns the baseline's
   value.

   1.-2. As CompareStr_YEB_IA32_12.
   3. ECX := first byte of S2 (MOVZX) against the first byte of S1:
      differing, return their byte difference.
   4.-6. As CompareStr_YEB_IA32_15. */
.macro YEB_IA32_16
        YEB_FRAME 1, 0, SCAN_DO, MINUS_M_ADC
.endm

/* CompareStr_YEB_IA32_17: CompareStr_YEB_IA32_16 with the common length
   taken from SBB ECX, ECX, which needs no clearing of ECX first. Returns the
   baseline's value.

   1.-3. As CompareStr_YEB_IA32_16.
   4. EBX saved; EBX := D, pushed; SBB ECX, ECX gives -1 after a borrow
      (L1 < L2), else 0; AND with D, plus L2 gives m; NEG gives -m. Both
      pointers advanced by m.
   5.-6. As CompareStr_YEB_IA32_15. */
.macro YEB_IA32_17
        YEB_FRAME 1, 0, SCAN_DO, MINUS_M_SBB
.endm

/* The copies: remainders modulo 16 as the reports show them. */
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_12a, 4)
        YEB_IA32_12
TILTYARD_ASM_END(CompareStr_YEB_IA32_12a)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_12b, 8)
        YEB_IA32_12
TILTYARD_ASM_END(CompareStr_YEB_IA32_12b)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_12c, 12)
        YEB_IA32_12
TILTYARD_ASM_END(CompareStr_YEB_IA32_12c)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_12d, 0)
        YEB_IA32_12
TILTYARD_ASM_END(CompareStr_YEB_IA32_12d)

TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_14a, 0)
        YEB_IA32_14
TILTYARD_ASM_END(CompareStr_YEB_IA32_14a)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_14b, 4)
        YEB_IA32_14
TILTYARD_ASM_END(CompareStr_YEB_IA32_14b)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_14c, 8)
        YEB_IA32_14
TILTYARD_ASM_END(CompareStr_YEB_IA32_14c)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_14d, 12)
        YEB_IA32_14
TILTYARD_ASM_END(CompareStr_YEB_IA32_14d)

TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_15a, 12)
        YEB_IA32_15
TILTYARD_ASM_END(CompareStr_YEB_IA32_15a)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_15b, 4)
        YEB_IA32_15
TILTYARD_ASM_END(CompareStr_YEB_IA32_15b)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_15c, 0)
        YEB_IA32_15
TILTYARD_ASM_END(CompareStr_YEB_IA32_15c)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_15d, 8)
        YEB_IA32_15
TILTYARD_ASM_END(CompareStr_YEB_IA32_15d)

TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_16a, 0)
        YEB_IA32_16
TILTYARD_ASM_END(CompareStr_YEB_IA32_16a)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_16b, 8)
        YEB_IA32_16
TILTYARD_ASM_END(CompareStr_YEB_IA32_16b)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_16c, 4)
        YEB_IA32_16
TILTYARD_ASM_END(CompareStr_YEB_IA32_16c)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_16d, 12)
        YEB_IA32_16
TILTYARD_ASM_END(CompareStr_YEB_IA32_16d)

TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_17a, 4)
        YEB_IA32_17
TILTYARD_ASM_END(CompareStr_YEB_IA32_17a)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_17b, 8)
        YEB_IA32_17
TILTYARD_ASM_END(CompareStr_YEB_IA32_17b)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_17c, 12)
        YEB_IA32_17
TILTYARD_ASM_END(CompareStr_YEB_IA32_17c)
TILTYARD_ASM_FUNCTION(CompareStr_YEB_IA32_17d, 0)
        YEB_IA32_17
TILTYARD_ASM_END(CompareStr_YEB_IA32_17d)

TILTYARD_ASM_NO_EXECUTABLE_STACK
