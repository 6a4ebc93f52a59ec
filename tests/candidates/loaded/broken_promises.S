/* Routines that compare correctly but break one promise of the calling
   convention each, on every call: the table the checking process must tell
   apart, one algorithm per promise. HEAP_OVERWRITE builds the one that
   writes over the heap block in front of its first string instead. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

/* The byte loop: S1 in EAX, S2 in EDX; the byte difference, else the
   length difference, in EAX. ESI and EDI kept, ECX and EDX changed. */
.macro BYTE_COMPARE
        SAVE_REGISTER esi
        SAVE_REGISTER edi
        mov     esi, eax
        mov     edi, edx
        xor     eax, eax
        test    esi, esi
        jz      1f
        mov     eax, [esi-4]
1:      xor     edx, edx
        test    edi, edi
        jz      2f
        mov     edx, [edi-4]
2:      mov     ecx, eax
        cmp     ecx, edx
        jle     3f
        mov     ecx, edx
3:      sub     eax, edx
        test    ecx, ecx
        jz      5f
4:      movzx   edx, byte ptr [esi]
        cmp     dl, byte ptr [edi]
        jne     6f
        inc     esi
        inc     edi
        dec     ecx
        jnz     4b
        jmp     5f
6:      movzx   eax, byte ptr [edi]
        sub     edx, eax
        mov     eax, edx
5:      RESTORE_REGISTER edi
        RESTORE_REGISTER esi
.endm

#ifdef HEAP_OVERWRITE

/* Past the strings of the first test (constants in read-only storage),
   writes over the 16 bytes in front of S1's heap block, where the
   allocator keeps what it knows of the block. */
.macro HEAP_BODY
        test    eax, eax
        jz      7f
        cmp     dword ptr [eax-4], 9
        jle     7f
        mov     dword ptr [eax-32], 0xA5A5A5A5
        mov     dword ptr [eax-28], 0xA5A5A5A5
        mov     dword ptr [eax-24], 0xA5A5A5A5
        mov     dword ptr [eax-20], 0xA5A5A5A5
7:      BYTE_COMPARE
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Heap_1, HEAP_BODY)

#else

.macro DIRECTION_BODY
        BYTE_COMPARE
        std
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Direction_1, DIRECTION_BODY)

.macro ESI_BODY
        BYTE_COMPARE
        mov     esi, 0x5A5A5A5A
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Esi_1, ESI_BODY)

.macro EDI_BODY
        BYTE_COMPARE
        mov     edi, 0x5A5A5A5A
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Edi_1, EDI_BODY)

.macro EBP_BODY
        BYTE_COMPARE
        mov     ebp, 0x0BADF015
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Ebp_1, EBP_BODY)

/* As if it took its arguments on the stack. */
.macro RET_N_BODY
        BYTE_COMPARE
        ret     8
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_RetN_1, RET_N_BODY)

.macro X87_BODY
        BYTE_COMPARE
        fld1
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_X87_1, X87_BODY)

/* Rounding toward zero from here on. */
.macro MXCSR_BODY
        BYTE_COMPARE
        PUSH_VALUE eax
        stmxcsr [esp]
        or      dword ptr [esp], 0x6000
        ldmxcsr [esp]
        POP_VALUE eax
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Mxcsr_1, MXCSR_BODY)

/* Never returns when both references are the same (two empty strings
   included). */
.macro ENDLESS_BODY
        cmp     eax, edx
8:      je      8b
        BYTE_COMPARE
        ret
.endm
TILTYARD_ASM_CANDIDATE(CompareStr_TST_Endless_1, ENDLESS_BODY)

#endif

TILTYARD_ASM_UNIT_END
