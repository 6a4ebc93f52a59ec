/* Shared by the hand-written candidate units (.S, C preprocessor, Intel
   syntax). CANDIDATE_ENTRY places a routine at a chosen remainder modulo 16:
   .balign 16, then that many bytes of NOPs, no filler routines.
   CANDIDATE_END gives the symbol its size for nm -S. CANDIDATE_UNIT_END ends
   a unit.

   Call-frame information (in .eh_frame, never in .text) lets a debugger
   unwind from any instruction of a candidate and a profiler charge its
   samples to it. So every push and pop goes through SAVE_REGISTER /
   RESTORE_REGISTER (a callee-saved register) or PUSH_VALUE / POP_VALUE (a
   value waiting on the stack), and an exit in the middle of a routine stands
   between REMEMBER_FRAME and RESUME_FRAME: the code after its RET still has
   the frame from before the exit.

   The object format follows the target: ELF on Linux, PE/COFF on Windows.
   COFF symbols carry no size and there is no GNU-stack note; C names there
   take the target's label prefix (an underscore on 32-bit Windows). The
   assembler writes call-frame information for both. */
#pragma once

/* The assembler name of a C symbol, for references from assembly. */
#define CANDIDATE_SYMBOL_JOIN(prefix, name) prefix##name
#define CANDIDATE_SYMBOL_WITH(prefix, name) CANDIDATE_SYMBOL_JOIN(prefix, name)
#define CANDIDATE_SYMBOL(name) CANDIDATE_SYMBOL_WITH(__USER_LABEL_PREFIX__, name)

/* The object-format directives: how a symbol is declared a function, its
   size, call-frame information, the note that the stack need not be
   executable. */
#if defined(__ELF__)
#define CANDIDATE_SYMBOL_TYPE(name) .type name, @function
#define CANDIDATE_SYMBOL_SIZE(name) .size name, .- name
#define CFI(...) __VA_ARGS__
#define CANDIDATE_UNIT_END .section .note.GNU-stack, "", @progbits
#elif defined(_WIN32)
/* .def/.endef mark the symbol as an external function (class 2, type 32). */
#define CANDIDATE_SYMBOL_TYPE(name) .def name; .scl 2; .type 32; .endef
#define CANDIDATE_SYMBOL_SIZE(name)
#define CFI(...) __VA_ARGS__
#define CANDIDATE_UNIT_END
#else
#error "candidates/asm_macros.h: no object-format directives for this target"
#endif

#define CANDIDATE_ENTRY(name, remainder)  \
  .text;                                  \
  .balign 16;                             \
  .nops remainder;                        \
  .globl CANDIDATE_SYMBOL(name);          \
  CANDIDATE_SYMBOL_TYPE(CANDIDATE_SYMBOL(name)); \
  CANDIDATE_SYMBOL(name):                 \
  CFI(.cfi_startproc)

#define CANDIDATE_END(name) \
  CFI(.cfi_endproc);        \
  CANDIDATE_SYMBOL_SIZE(CANDIDATE_SYMBOL(name))

.macro SAVE_REGISTER reg
        push    \reg
        CFI(.cfi_adjust_cfa_offset 4; .cfi_rel_offset \reg, 0)
.endm
.macro RESTORE_REGISTER reg
        pop     \reg
        CFI(.cfi_adjust_cfa_offset -4; .cfi_restore \reg)
.endm
.macro PUSH_VALUE reg
        push    \reg
        CFI(.cfi_adjust_cfa_offset 4)
.endm
.macro POP_VALUE reg
        pop     \reg
        CFI(.cfi_adjust_cfa_offset -4)
.endm
#define REMEMBER_FRAME CFI(.cfi_remember_state)
#define RESUME_FRAME CFI(.cfi_restore_state)
