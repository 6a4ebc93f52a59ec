/* CompareStr_TST_Ebx_1: the byte loop of the assembly example, comparing
   correctly, but every path returns with EBX overwritten. */
#include <tiltyard/candidate_asm.h>

        .intel_syntax noprefix

.macro TST_Ebx_1_BODY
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
        mov     ebx, 0x5a5a5a5a         /* the caller's EBX is lost */
        ret
        RESUME_FRAME
.Lbyte_differs\@:
        mov     eax, esi
        RESTORE_REGISTER edi
        RESTORE_REGISTER esi
        RESTORE_REGISTER ebx
        mov     ebx, 0x5a5a5a5a         /* the caller's EBX is lost */
        ret
.Lequal_references\@:
        xor     eax, eax
        mov     ebx, 0x5a5a5a5a         /* the caller's EBX is lost */
        ret
.Ls1_null\@:                            /* S2 is not null */
        mov     eax, [edx - 4]
        neg     eax
        mov     ebx, 0x5a5a5a5a         /* the caller's EBX is lost */
        ret
.Ls2_null\@:
        mov     eax, [eax - 4]
        mov     ebx, 0x5a5a5a5a         /* the caller's EBX is lost */
        ret
.endm

TILTYARD_ASM_CANDIDATE(CompareStr_TST_Ebx_1, TST_Ebx_1_BODY)
TILTYARD_ASM_UNIT_END
