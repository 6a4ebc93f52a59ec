/* The smallest loops of the sub-benchmarks' shape, written by hand: per call
   two loads of references from the array, the indirect call through
   CompareStrFunction and the store of its result. The timed-loop benchmark
   sets the compiled sub-benchmark loops beside them.

   cdecl, both:
     referenceNestedPasses(A, outerLast, innerLast, passes, J)
       passes x { for I1 = 1..outerLast, I2 = 1..innerLast:
                  J[0] := F(A[I1], A[I2]); J[1] := F(A[I2], A[I1]) }
     referenceNeighbourPasses(A, last, passes, J)
       passes x { for I2 = 1..last: J[0] := F(A[I2], A[I2+1]);
                                    J[1] := F(A[I2+1], A[I2]) }

   EBP = A, ESI = I1, EDI = I2, EBX = passes left; the candidate may change
   EAX, ECX and EDX only. */
#include "candidates/asm_macros.h"

        .intel_syntax noprefix
        .text

/* Stack after the four pushes: return address at [esp+16], arguments from
   [esp+20]. */
CANDIDATE_ENTRY(referenceNestedPasses, 0)
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     ebp, [esp + 20]         /* A */
        mov     ebx, [esp + 32]         /* passes */
.Lnested_pass:
        mov     esi, 1
.Lnested_outer:
        mov     edi, 1
.Lnested_inner:
        mov     eax, [ebp + esi*4]
        mov     edx, [ebp + edi*4]
        call    [CANDIDATE_SYMBOL(CompareStrFunction)]
        mov     ecx, [esp + 36]
        mov     [ecx], eax              /* J1 */
        mov     eax, [ebp + edi*4]
        mov     edx, [ebp + esi*4]
        call    [CANDIDATE_SYMBOL(CompareStrFunction)]
        mov     ecx, [esp + 36]
        mov     [ecx + 4], eax          /* J2 */
        inc     edi
        cmp     edi, [esp + 28]         /* innerLast */
        jbe     .Lnested_inner
        inc     esi
        cmp     esi, [esp + 24]         /* outerLast */
        jbe     .Lnested_outer
        dec     ebx
        jnz     .Lnested_pass
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
CANDIDATE_END(referenceNestedPasses)

CANDIDATE_ENTRY(referenceNeighbourPasses, 0)
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     ebp, [esp + 20]         /* A */
        mov     ebx, [esp + 28]         /* passes */
        mov     esi, [esp + 32]         /* J */
.Lneighbour_pass:
        mov     edi, 1
.Lneighbour_next:
        mov     eax, [ebp + edi*4]
        mov     edx, [ebp + edi*4 + 4]
        call    [CANDIDATE_SYMBOL(CompareStrFunction)]
        mov     [esi], eax              /* J1 */
        mov     eax, [ebp + edi*4 + 4]
        mov     edx, [ebp + edi*4]
        call    [CANDIDATE_SYMBOL(CompareStrFunction)]
        mov     [esi + 4], eax          /* J2 */
        inc     edi
        cmp     edi, [esp + 24]         /* last */
        jbe     .Lneighbour_next
        dec     ebx
        jnz     .Lneighbour_pass
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
CANDIDATE_END(referenceNeighbourPasses)

CANDIDATE_UNIT_END
