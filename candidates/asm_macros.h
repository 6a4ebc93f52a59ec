/* Shared by the hand-written candidate units (.S, C preprocessor, Intel
   syntax). CANDIDATE_ENTRY places a routine at a chosen remainder modulo 16:
   .balign 16 and then that many bytes of NOP instructions, no filler
   routines. CANDIDATE_END gives the symbol its size for nm -S and closes its
   call-frame information. CANDIDATE_UNIT_END ends a unit.

   Call-frame information lets a debugger unwind from any instruction of a
   candidate up to main, and a profiler charge a sample to the candidate that
   took it. It lives in .eh_frame, never in .text: the copies' bytes are the
   same with it as without it. Every push and pop of a routine goes through
   the macros below so that the frame the unwinder sees follows the stack:

     SAVE_REGISTER r / RESTORE_REGISTER r  a callee-saved register
     PUSH_VALUE r / POP_VALUE r            a value that waits on the stack
     REMEMBER_FRAME / RESUME_FRAME         around an exit in the middle of a
                                           routine: the code after its RET
                                           has the frame from before it */
#pragma once

/* The object-format directives, one line each, so that another target can
   give its own forms here: the symbol's type and size, call-frame
   information, and the note that the stack need not be executable. */
#if defined(__ELF__)
#define CANDIDATE_SYMBOL_TYPE(name) .type name, @function
#define CANDIDATE_SYMBOL_SIZE(name) .size name, .- name
#define CFI(...) __VA_ARGS__
#define CANDIDATE_UNIT_END .section .note.GNU-stack, "", @progbits
#else
#error "candidates/asm_macros.h: no object-format directives for this target"
#endif

#define CANDIDATE_ENTRY(name, remainder) \
  .text;                                 \
  .balign 16;                            \
  .nops remainder;                       \
  .globl name;                           \
  CANDIDATE_SYMBOL_TYPE(name);           \
  name:                                  \
  CFI(.cfi_startproc)

#define CANDIDATE_END(name) \
  CFI(.cfi_endproc);        \
  CANDIDATE_SYMBOL_SIZE(name)

.macro SAVE_REGISTER reg
        push    \reg
        CFI(.cfi_adjust_cfa_offset 4)
        CFI(.cfi_rel_offset \reg, 0)
.endm

.macro RESTORE_REGISTER reg
        pop     \reg
        CFI(.cfi_adjust_cfa_offset -4)
        CFI(.cfi_restore \reg)
.endm

.macro PUSH_VALUE reg
        push    \reg
        CFI(.cfi_adjust_cfa_offset 4)
.endm

.macro POP_VALUE reg
        pop     \reg
        CFI(.cfi_adjust_cfa_offset -4)
.endm

.macro REMEMBER_FRAME
        CFI(.cfi_remember_state)
.endm

.macro RESUME_FRAME
        CFI(.cfi_restore_state)
.endm
