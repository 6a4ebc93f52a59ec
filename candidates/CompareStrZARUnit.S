/* The hand-written ZAR candidates: one frame shared by a general-purpose
   version (two 32-bit words per pass) and three MMX and one SSE2 version
   (one 8- or 16-byte block per pass). Blocks are tested for equality only,
   a byte loop locates the difference, and the result is -1, 0 or +1.

   Register use throughout: EAX = S1 - 1 and ESI = S2 - 1 once the lengths
   are known, so [EAX + EBX] and [ESI + EBX] are the characters at 1-based
   position EBX; EDI = L1; EBP = m, lowered by (block size - 1) while the
   block loop runs; ECX and EDX hold the loaded words or bytes. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* Every exit after the frame is built; the code after it still has the
   frame. */
.macro ZAR_POP_RETURN
        REMEMBER_FRAME
        RESTORE_REGISTER ebp
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        ret
        RESUME_FRAME
.endm

/* EDI := L1, EBP := L2, each 0 for a null reference. */
.macro ZAR_LOAD_LENGTHS
        xor     edi, edi
        test    eax, eax
        jz      1f
        mov     edi, [eax - 4]
1:
        xor     ebp, ebp
        test    edx, edx
        jz      2f
        mov     ebp, [edx - 4]
2:
.endm

/* CompareStr_ZAR_IA32_20: 8 bytes per pass as two 32-bit words.

   1. Save EBX, ESI, EDI, EBP. EDI := L1, EBP := L2.
   2. Empty strings: both 0 -> 0; only L2 = 0 -> 1; only L1 = 0 -> -1.
   3. EBP := m (signed, branch over a move). Bases back by one, EBX := 1.
   4. m >= 8: EBP := m - 7; compare the words at EBX and EBX + 4 while
      EBX < m - 7. A differing word sends the byte loop to its first byte.
   5. Byte loop from EBX up to m; a differing byte gives +1 when the byte
      of S2 is the smaller, else -1.
   6. No difference: L2 (read again from its length word) against L1. */
.macro ZAR_IA32_20_BODY
        SAVE_REGISTER ebx
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        SAVE_REGISTER ebp
        ZAR_LOAD_LENGTHS
        test    edi, edi
        jz      .Lfirst_empty\@
        test    ebp, ebp
        jz      .Lreturn_plus_one\@
        cmp     ebp, edi
        jl      .Lhave_common_length\@
        mov     ebp, edi                /* m = L1 */
.Lhave_common_length\@:
        mov     esi, edx
        sub     esi, 1
        sub     eax, 1
        xor     ebx, ebx
        add     ebx, 1
        cmp     ebp, 8
        jb      .Lbyte_loop\@
        sub     ebp, 7                  /* a pass needs EBX + 7 < m */
.Lscan_words\@:
        mov     edx, [ebx + esi]
        mov     ecx, [ebx + eax]
        cmp     edx, ecx
        jne     .Lword_differs\@
        add     ebx, 4
        mov     edx, [ebx + esi]
        mov     ecx, [ebx + eax]
        cmp     edx, ecx
        jne     .Lword_differs\@
        add     ebx, 4
        cmp     ebx, ebp
        jl      .Lscan_words\@
        add     ebp, 7                  /* m again */
        cmp     ebx, ebp
        ja      .Llength_decision\@
.Lbyte_loop\@:
        movzx   edx, byte ptr [ebx + esi]
        movzx   ecx, byte ptr [ebx + eax]
        cmp     edx, ecx
        jne     .Lbytes_differ\@
        add     ebx, 1
        cmp     ebx, ebp
        jle     .Lbyte_loop\@
.Llength_decision\@:
        cmp     [esi - 3], edi          /* L2 from the length word of S2 */
        je      .Lreturn_zero\@
        jg      .Lreturn_minus_one\@
.Lreturn_plus_one\@:
        xor     eax, eax
        inc     eax
        ZAR_POP_RETURN
.Lword_differs\@:
        add     ebp, 7                  /* m again; EBX at the word's first byte */
        jmp     .Lbyte_loop\@
.Lbytes_differ\@:
        jb      .Lreturn_plus_one\@     /* byte of S2 below that of S1 */
.Lreturn_minus_one\@:
        or      eax, -1
        ZAR_POP_RETURN
.Lfirst_empty\@:
        test    ebp, ebp
        jnz     .Lreturn_minus_one\@
.Lreturn_zero\@:
        xor     eax, eax
        ZAR_POP_RETURN
.endm

/* The block frame of the MMX and SSE2 versions; block is 8 (MMX) or 16
   (SSE2), same_reference the place of the equal-reference test: 0 none,
   1 before anything is saved, 2 right after the registers are saved.

   1. Equal references (as configured): return 0.
   2. Save EBX, ESI, EDI, EBP. EDI := L1, EBP := L2.
   3. Empty strings: both 0 -> 0; only L2 = 0 -> 1; only L1 = 0 -> -1.
   4. EBP := m by CMP and CMOVA. Bases back by one (DEC), EBX := 1.
   5. m >= block: EBP := m - (block - 1); one vector compare per block
      while EBX < EBP. MMX: PCMPEQB, then PACKSSWB folds each 16-bit lane
      into one byte that is $FF only for a lane of two equal bytes, so
      ECX = -1 exactly when all 8 bytes match. SSE2: PMOVMSKB, CX = $FFFF
      exactly when all 16 match. EMMS on both ways out of the MMX loop.
   6. Byte loop from EBX up to m; a block with a difference runs its own
      copy of the loop from the block's first byte, so the normal loop end
      carries neither the EMMS nor the restoring of m.
   7. A differing byte gives +1 when the byte of S2 is the smaller, else -1;
      no difference: L2 (read again from its length word) against L1. */
.macro ZAR_BLOCK_FRAME block, same_reference
.if \same_reference == 1
        cmp     eax, edx
        jne     .Lframe\@
        xor     eax, eax                /* nothing saved yet */
        ret
.Lframe\@:
.endif
        SAVE_REGISTER ebx
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        SAVE_REGISTER ebp
.if \same_reference == 2
        cmp     eax, edx
        je      .Lreturn_zero\@
.endif
        ZAR_LOAD_LENGTHS
        test    edi, edi
        jz      .Lfirst_empty\@
        test    ebp, ebp
        jz      .Lreturn_plus_one\@
        cmp     ebp, edi
        cmova   ebp, edi                /* m, unsigned, without a branch */
        mov     esi, edx
        dec     esi
        dec     eax
        mov     ebx, 1
        cmp     ebp, \block
        jb      .Lbyte_loop\@
        sub     ebp, \block - 1         /* a block needs EBX + block - 1 < m */
.Lscan_blocks\@:
.if \block == 8
        movq    mm0, [ebx + esi]
        movq    mm1, [ebx + eax]
        pcmpeqb mm1, mm0                /* $FF where the bytes are equal */
        packsswb mm1, mm1               /* lane $FFFF -> $FF, else $00/$7F/$80 */
        movd    ecx, mm1
        cmp     ecx, -1
.else
        movdqu  xmm0, [ebx + esi]
        movdqu  xmm1, [ebx + eax]
        pcmpeqb xmm0, xmm1
        pmovmskb ecx, xmm0              /* one bit per equal byte */
        cmp     cx, 0xFFFF
.endif
        jne     .Lblock_differs\@
        add     ebx, \block
        cmp     ebx, ebp
        jl      .Lscan_blocks\@
.if \block == 8
        emms
.endif
        add     ebp, \block - 1         /* m again */
        cmp     ebx, ebp
        ja      .Llength_decision\@
.Lbyte_loop\@:
        movzx   edx, byte ptr [ebx + esi]
        movzx   ecx, byte ptr [ebx + eax]
        cmp     edx, ecx
        jne     .Lbytes_differ\@
        inc     ebx
        cmp     ebx, ebp
        jle     .Lbyte_loop\@
.Llength_decision\@:
        cmp     [esi - 3], edi          /* L2 from the length word of S2 */
        je      .Lreturn_zero\@
        jg      .Lreturn_minus_one\@
.Lreturn_plus_one\@:
        xor     eax, eax
        inc     eax
        ZAR_POP_RETURN
.Lbytes_differ\@:
        jb      .Lreturn_plus_one\@     /* byte of S2 below that of S1 */
.Lreturn_minus_one\@:
        or      eax, -1
        ZAR_POP_RETURN
.Lfirst_empty\@:
        test    ebp, ebp
        jnz     .Lreturn_minus_one\@
.Lreturn_zero\@:
        xor     eax, eax
        ZAR_POP_RETURN
.Lblock_differs\@:
.if \block == 8
        emms
.endif
        add     ebp, \block - 1         /* m again; EBX at the block's first byte */
.Lfind_difference\@:
        movzx   edx, byte ptr [ebx + esi]
        movzx   ecx, byte ptr [ebx + eax]
        cmp     edx, ecx
        jne     .Lbytes_differ\@
        inc     ebx
        cmp     ebx, ebp
        jle     .Lfind_difference\@
        jmp     .Llength_decision\@     /* not reached: the block differs */
.endm

/* CompareStr_ZAR_MMX_3: the MMX frame, equal references answered before
   anything is saved. */
.macro ZAR_MMX_3_BODY
        ZAR_BLOCK_FRAME 8, 1
.endm

/* CompareStr_ZAR_MMX_4: the MMX frame, equal references answered right
   after the registers are saved, through the normal exit. */
.macro ZAR_MMX_4_BODY
        ZAR_BLOCK_FRAME 8, 2
.endm

/* CompareStr_ZAR_MMX_5: the MMX frame without an equal-reference test. */
.macro ZAR_MMX_5_BODY
        ZAR_BLOCK_FRAME 8, 0
.endm

/* CompareStr_ZAR_SSE2_3: the frame with 16-byte blocks (unaligned MOVDQU)
   and no equal-reference test. */
.macro ZAR_SSE2_3_BODY
        ZAR_BLOCK_FRAME 16, 0
.endm

TILTYARD_ASM_FUNCTION(CompareStr_ZAR_IA32_20_a, 0)
        ZAR_IA32_20_BODY
TILTYARD_ASM_END(CompareStr_ZAR_IA32_20_a)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_IA32_20_b, 12)
        ZAR_IA32_20_BODY
TILTYARD_ASM_END(CompareStr_ZAR_IA32_20_b)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_IA32_20_c, 8)
        ZAR_IA32_20_BODY
TILTYARD_ASM_END(CompareStr_ZAR_IA32_20_c)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_IA32_20_d, 4)
        ZAR_IA32_20_BODY
TILTYARD_ASM_END(CompareStr_ZAR_IA32_20_d)

TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_3_a, 12)
        ZAR_MMX_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_3_a)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_3_b, 8)
        ZAR_MMX_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_3_b)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_3_c, 4)
        ZAR_MMX_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_3_c)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_3_d, 0)
        ZAR_MMX_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_3_d)

TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_4_a, 0)
        ZAR_MMX_4_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_4_a)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_4_b, 4)
        ZAR_MMX_4_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_4_b)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_4_c, 8)
        ZAR_MMX_4_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_4_c)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_4_d, 12)
        ZAR_MMX_4_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_4_d)

TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_5_a, 12)
        ZAR_MMX_5_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_5_a)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_5_b, 4)
        ZAR_MMX_5_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_5_b)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_5_c, 0)
        ZAR_MMX_5_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_5_c)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_MMX_5_d, 8)
        ZAR_MMX_5_BODY
TILTYARD_ASM_END(CompareStr_ZAR_MMX_5_d)

TILTYARD_ASM_FUNCTION(CompareStr_ZAR_SSE2_3_a, 0)
        ZAR_SSE2_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_SSE2_3_a)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_SSE2_3_b, 4)
        ZAR_SSE2_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_SSE2_3_b)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_SSE2_3_c, 8)
        ZAR_SSE2_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_SSE2_3_c)
TILTYARD_ASM_FUNCTION(CompareStr_ZAR_SSE2_3_d, 12)
        ZAR_SSE2_3_BODY
TILTYARD_ASM_END(CompareStr_ZAR_SSE2_3_d)

TILTYARD_ASM_NO_EXECUTABLE_STACK
