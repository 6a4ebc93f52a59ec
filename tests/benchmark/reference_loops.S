/* The leanest loops of the sub-benchmarks' work, written by hand: per call
   the loads of the two references, the indirect call through
   CompareStrFunction and the store of its result, and nothing else. Every
   value the inner loop needs stays in a register the candidates preserve
   (EBX, ESI, EDI, EBP); the timed-loop benchmark sets the compiled
   sub-benchmark loops beside them. Each inner loop starts at a multiple of
   64 bytes, as the compiled ones do (the engine is built with its loops
   aligned so), so neither gains from straddling fewer cache lines.

   cdecl, both:
     referenceNestedPasses(A, outerLast, innerLast, passes, J)
       passes x { for I1 = 1..outerLast, I2 = 1..innerLast:
                  J[0] := F(A[I1], A[I2]); J[1] := F(A[I2], A[I1]) }
     referenceNeighbourPasses(A, last, passes, J)
       passes x { for I2 = 1..last: J[0] := F(A[I2], A[I2+1]);
                                    J[1] := F(A[I2+1], A[I2]) }

   Inner loops: ESI = &A[I2], EDI = the end of the inner run; the nested
   loop keeps A[I1] in EBP, the neighbour loop the passes left. The results
   go to the loop's own stack frame, as the compiled loops' do, and reach J
   at the end: stores to a caller's frame can alias the array's loads in the
   low address bits and cost a stall the engine never pays. The candidate
   may change EAX, ECX and EDX only. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix
        .text

/* After the four pushes and the 20 bytes of locals: the outer pointer
   &A[I1] at [esp], its end at [esp+4], the passes left at [esp+8], J1 and
   J2 at [esp+12] and [esp+16], the arguments from [esp+40]. */
        .balign 64
        .globl TILTYARD_ASM_SYMBOL(referenceNestedPasses)
        TILTYARD_ASM_TYPE(TILTYARD_ASM_SYMBOL(referenceNestedPasses))
TILTYARD_ASM_SYMBOL(referenceNestedPasses):
        push    ebp
        push    ebx
        push    esi
        push    edi
        sub     esp, 20
        mov     eax, [esp + 40]         /* A */
        mov     ecx, [esp + 44]         /* outerLast */
        lea     ecx, [eax + ecx*4 + 4]
        mov     [esp + 4], ecx          /* past A[outerLast] */
        mov     ecx, [esp + 48]         /* innerLast */
        lea     edi, [eax + ecx*4 + 4]  /* past A[innerLast] */
        mov     ecx, [esp + 52]
        mov     [esp + 8], ecx          /* passes */
.Lnested_pass:
        mov     eax, [esp + 40]
        add     eax, 4
        mov     [esp], eax              /* &A[1] */
.Lnested_outer:
        mov     eax, [esp]
        mov     ebp, [eax]              /* A[I1] */
        mov     esi, [esp + 40]
        add     esi, 4                  /* &A[1] */
        jmp     .Lnested_inner
        .balign 64
.Lnested_inner:
        mov     edx, [esi]
        mov     eax, ebp
        add     esi, 4                  /* early: the compare needs it soon */
        call    [TILTYARD_ASM_SYMBOL(CompareStrFunction)]
        mov     edx, ebp
        mov     [esp + 12], eax         /* J1 */
        mov     eax, [esi - 4]
        call    [TILTYARD_ASM_SYMBOL(CompareStrFunction)]
        cmp     esi, edi
        mov     [esp + 16], eax         /* J2 */
        jne     .Lnested_inner
        add     dword ptr [esp], 4
        mov     eax, [esp]
        cmp     eax, [esp + 4]
        jne     .Lnested_outer
        dec     dword ptr [esp + 8]
        jnz     .Lnested_pass
        mov     ecx, [esp + 56]         /* J */
        mov     eax, [esp + 12]
        mov     [ecx], eax
        mov     eax, [esp + 16]
        mov     [ecx + 4], eax
        add     esp, 20
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        TILTYARD_ASM_SIZE(referenceNestedPasses)

/* After the four pushes and 8 bytes of locals: J1 and J2 at [esp] and
   [esp+4], the arguments from [esp+28]. */
        .balign 64
        .globl TILTYARD_ASM_SYMBOL(referenceNeighbourPasses)
        TILTYARD_ASM_TYPE(TILTYARD_ASM_SYMBOL(referenceNeighbourPasses))
TILTYARD_ASM_SYMBOL(referenceNeighbourPasses):
        push    ebp
        push    ebx
        push    esi
        push    edi
        sub     esp, 8
        mov     eax, [esp + 28]         /* A */
        mov     ecx, [esp + 32]         /* last */
        lea     edi, [eax + ecx*4 + 4]  /* past A[last] */
        mov     ebp, [esp + 36]         /* passes */
.Lneighbour_pass:
        mov     esi, [esp + 28]
        add     esi, 4                  /* &A[1] */
        jmp     .Lneighbour_next
        .balign 64
.Lneighbour_next:
        mov     edx, [esi + 4]
        add     esi, 4
        mov     eax, [esi - 4]
        call    [TILTYARD_ASM_SYMBOL(CompareStrFunction)]
        mov     [esp], eax              /* J1 */
        mov     edx, [esi - 4]
        mov     eax, [esi]
        call    [TILTYARD_ASM_SYMBOL(CompareStrFunction)]
        mov     [esp + 4], eax          /* J2 */
        cmp     esi, edi
        jne     .Lneighbour_next
        dec     ebp
        jnz     .Lneighbour_pass
        mov     ecx, [esp + 40]         /* J */
        mov     eax, [esp]
        mov     [ecx], eax
        mov     eax, [esp + 4]
        mov     [ecx + 4], eax
        add     esp, 8
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        TILTYARD_ASM_SIZE(referenceNeighbourPasses)

TILTYARD_ASM_NO_EXECUTABLE_STACK
