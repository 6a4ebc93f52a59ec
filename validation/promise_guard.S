/* The call of a loaded routine through the promise guard: the routine is
   called with values of the guard's own in EBX, ESI, EDI and EBP, and right
   after it returns the guard notes ESP, the flags, those four registers, the
   x87 control and status words, whether ST(0) and ST(7) are empty, and
   MXCSR. It puts the caller's ESP, registers and a clear direction flag back
   before it looks at any of them, so the caller never runs with what the
   routine left. When everything is as it was, it returns the routine's
   result; otherwise it hands over to promiseGuardBroken, which says what
   broke and never returns.

   All state lives in promiseGuardState (layout in promise_guard.cpp), never
   on the stack the routine ran on. One thread calls through the guard. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

#define G TILTYARD_ASM_SYMBOL(promiseGuardState)
#define TARGET          G+0
#define CALLS_STARTED   G+4
#define CALLS_ENDED     G+8
#define EXPECTED_ESP    G+12
#define CALLER_EBX      G+16
#define CALLER_ESI      G+20
#define CALLER_EDI      G+24
#define CALLER_EBP      G+28
#define CANARY_EBX      G+32
#define CANARY_ESI      G+36
#define CANARY_EDI      G+40
#define CANARY_EBP      G+44
#define AFTER_EBX       G+48
#define AFTER_ESI       G+52
#define AFTER_EDI       G+56
#define AFTER_EBP       G+60
#define AFTER_ESP       G+64
#define AFTER_FLAGS     G+68
#define EXPECTED_CW     G+72
#define AFTER_CW        G+74
#define AFTER_SW        G+76
#define AFTER_ST7       G+78
#define EXPECTED_MXCSR  G+80
#define AFTER_MXCSR     G+84
#define CHECK_MXCSR     G+88
#define AFTER_ST0       G+92

#define DIRECTION_FLAG  0x400
#define X87_TOP         0x3800
#define X87_CLASS       0x4500  /* C3, C2, C0 of FXAM */
#define X87_EMPTY       0x4100
#define MXCSR_CONTROL   0xFFC0  /* DAZ, the masks, rounding, FZ */

/* S1 in EAX, S2 in EDX, as for any candidate; the result in EAX. */
TILTYARD_ASM_FUNCTION(promiseGuardedCall, 0)
        mov     [CALLER_EBX], ebx
        mov     [CALLER_ESI], esi
        mov     [CALLER_EDI], edi
        mov     [CALLER_EBP], ebp
        mov     ecx, [CALLS_STARTED]
        inc     ecx
        mov     [CALLS_STARTED], ecx
        /* Values no routine would leave by chance, new for every call. */
        mov     ebx, 0x5EB1C0DE
        xor     ebx, ecx
        mov     esi, 0xE51A11FE
        xor     esi, ecx
        mov     edi, 0xED1F00D5
        xor     edi, ecx
        mov     ebp, 0xEB9BA5E0
        xor     ebp, ecx
        mov     [CANARY_EBX], ebx
        mov     [CANARY_ESI], esi
        mov     [CANARY_EDI], edi
        mov     [CANARY_EBP], ebp
        mov     [EXPECTED_ESP], esp
        call    dword ptr [TARGET]
        /* ESP first, by absolute addresses only: it may be wrong. */
        mov     [AFTER_ESP], esp
        mov     esp, [EXPECTED_ESP]
        pushfd
        pop     dword ptr [AFTER_FLAGS]
        cld
        mov     [AFTER_EBX], ebx
        mov     [AFTER_ESI], esi
        mov     [AFTER_EDI], edi
        mov     [AFTER_EBP], ebp
        mov     ebx, [CALLER_EBX]
        mov     esi, [CALLER_ESI]
        mov     edi, [CALLER_EDI]
        mov     ebp, [CALLER_EBP]
        mov     ecx, [CALLS_ENDED]
        inc     ecx
        mov     [CALLS_ENDED], ecx
        /* The x87 unit: its control word, TOP back at 0, and ST(0) and
           ST(7) empty (a full stack, as MMX leaves it, has TOP 0 too). The
           no-wait stores first; FXAM raises nothing. */
        fnstcw  [AFTER_CW]
        fnstsw  [AFTER_SW]
        fxam
        fnstsw  [AFTER_ST0]
        fdecstp
        fxam
        fnstsw  [AFTER_ST7]
        fincstp
        cmp     dword ptr [CHECK_MXCSR], 0
        je      1f
        stmxcsr [AFTER_MXCSR]
1:
        mov     ecx, [AFTER_EBX]
        cmp     ecx, [CANARY_EBX]
        jne     .Lbroken
        mov     ecx, [AFTER_ESI]
        cmp     ecx, [CANARY_ESI]
        jne     .Lbroken
        mov     ecx, [AFTER_EDI]
        cmp     ecx, [CANARY_EDI]
        jne     .Lbroken
        mov     ecx, [AFTER_EBP]
        cmp     ecx, [CANARY_EBP]
        jne     .Lbroken
        mov     ecx, [AFTER_ESP]
        cmp     ecx, [EXPECTED_ESP]
        jne     .Lbroken
        test    dword ptr [AFTER_FLAGS], DIRECTION_FLAG
        jnz     .Lbroken
        movzx   ecx, word ptr [AFTER_CW]
        cmp     cx, [EXPECTED_CW]
        jne     .Lbroken
        test    word ptr [AFTER_SW], X87_TOP
        jnz     .Lbroken
        movzx   ecx, word ptr [AFTER_ST0]
        and     ecx, X87_CLASS
        cmp     ecx, X87_EMPTY
        jne     .Lbroken
        movzx   ecx, word ptr [AFTER_ST7]
        and     ecx, X87_CLASS
        cmp     ecx, X87_EMPTY
        jne     .Lbroken
        cmp     dword ptr [CHECK_MXCSR], 0
        je      2f
        mov     ecx, [AFTER_MXCSR]
        xor     ecx, [EXPECTED_MXCSR]
        test    ecx, MXCSR_CONTROL
        jnz     .Lbroken
2:
        ret
.Lbroken:
        /* The caller's registers and stack are back; the call site stays
           16-byte aligned. */
        sub     esp, 12
        .cfi_adjust_cfa_offset 12
        call    TILTYARD_ASM_SYMBOL(promiseGuardBroken)
        ud2
TILTYARD_ASM_END(promiseGuardedCall)

TILTYARD_ASM_NO_EXECUTABLE_STACK
