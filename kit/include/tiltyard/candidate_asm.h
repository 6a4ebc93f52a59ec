/* tiltyard candidate kit for GNU assembler sources (.S, run through the C
   preprocessor; Intel or AT&T syntax as you choose). The contract is the one
   in tiltyard/candidate.h: S1 in EAX, S2 in EDX, result in EAX; EBX, ESI,
   EDI, EBP kept; direction flag clear; EMMS after MMX.

   Write the algorithm once as a .macro, with local labels made unique per
   expansion (.Lloop\@) or numeric (1: ... jne 1b), and let
   TILTYARD_ASM_CANDIDATE expand it four times at the remainders 0, 4, 8 and
   C and record the copies in the object's descriptor:

     .macro MINE_BODY
             ...
             ret
     .endm
     TILTYARD_ASM_CANDIDATE(CompareStr_ME_IA32_1, MINE_BODY)
     TILTYARD_ASM_UNIT_END

   Call-frame information lets a debugger unwind from any instruction of a
   copy and a profiler charge its samples to it. So push and pop through
   SAVE_REGISTER / RESTORE_REGISTER (a callee-saved register) or PUSH_VALUE /
   POP_VALUE (a value waiting on the stack), and put an exit in the middle of
   a routine between REMEMBER_FRAME and RESUME_FRAME, so the code after its
   RET keeps the frame from before the exit. */
#ifndef TILTYARD_CANDIDATE_ASM_H
#define TILTYARD_CANDIDATE_ASM_H

/* The descriptor's layout (version, record size) is the C header's. */
#define TILTYARD_KIT_VERSION 1
#define TILTYARD_ASM_RECORD_SIZE 36

#define TILTYARD_ASM_JOIN(prefix, name) prefix##name
#define TILTYARD_ASM_WITH(prefix, name) TILTYARD_ASM_JOIN(prefix, name)
/* The assembler name of a C symbol (an underscore first on 32-bit Windows). */
#define TILTYARD_ASM_SYMBOL(name) TILTYARD_ASM_WITH(__USER_LABEL_PREFIX__, name)

#if defined(__ELF__)
#define TILTYARD_ASM_TYPE(name) .type name, @function
#define TILTYARD_ASM_SIZE(symbol) .size TILTYARD_ASM_SYMBOL(symbol), .- TILTYARD_ASM_SYMBOL(symbol)
#define TILTYARD_ASM_EXPORT(symbol) .globl TILTYARD_ASM_SYMBOL(symbol)
#define TILTYARD_ASM_NO_EXECUTABLE_STACK .section .note.GNU-stack, "", @progbits
#define TILTYARD_ASM_RECORD_SECTION .section .rodata
#define TILTYARD_ASM_LIST_SECTION .section tiltyard_algorithms, "a", @progbits
#define TILTYARD_ASM_END_ADDRESS(name, letter) 0
#define TILTYARD_ASM_DESCRIPTOR                                 \
  .section .data.rel.ro.tiltyard_candidates, "aw", @progbits;  \
  .weak tiltyard_candidates;                                    \
  .type tiltyard_candidates, @object;                           \
  .size tiltyard_candidates, 16;                                \
  .weak __start_tiltyard_algorithms;                            \
  .hidden __start_tiltyard_algorithms;                          \
  .weak __stop_tiltyard_algorithms;                             \
  .hidden __stop_tiltyard_algorithms;                           \
  .balign 4;                                                    \
  tiltyard_candidates:                                          \
  .long TILTYARD_KIT_VERSION, TILTYARD_ASM_RECORD_SIZE;         \
  .long __start_tiltyard_algorithms, __stop_tiltyard_algorithms
#elif defined(_WIN32)
/* COFF symbols carry no size: an end label after each copy stands in. The
   descriptor and the list markers are the C header's, in the same sections,
   so C and assembler units of one DLL share them. */
#define TILTYARD_ASM_TYPE(name) .def name; .scl 2; .type 32; .endef
#define TILTYARD_ASM_SIZE(symbol) TILTYARD_ASM_SYMBOL(symbol##_end):
#define TILTYARD_ASM_EXPORT(symbol) \
  .globl TILTYARD_ASM_SYMBOL(symbol); .section .drectve; .ascii " -export:\"", #symbol, "\""; .text
#define TILTYARD_ASM_NO_EXECUTABLE_STACK
#define TILTYARD_ASM_RECORD_SECTION .section .rdata, "dr"
#define TILTYARD_ASM_LIST_SECTION .section .rdata$tiltyard_list_m, "dr"
#define TILTYARD_ASM_END_ADDRESS(name, letter) TILTYARD_ASM_SYMBOL(name##_##letter##_end)
#define TILTYARD_ASM_MARKER(name, area)                         \
  .section area, "dr"; .linkonce same_size; .balign 4;         \
  .globl TILTYARD_ASM_SYMBOL(name);                             \
  TILTYARD_ASM_SYMBOL(name): .long 0
#define TILTYARD_ASM_DESCRIPTOR                                                   \
  TILTYARD_ASM_MARKER(tiltyard_algorithms_begin, .rdata$tiltyard_list_a);        \
  TILTYARD_ASM_MARKER(tiltyard_algorithms_end, .rdata$tiltyard_list_z);          \
  .section .rdata$tiltyard_candidates, "dr"; .linkonce same_size; .balign 4;    \
  .globl TILTYARD_ASM_SYMBOL(tiltyard_candidates);                              \
  TILTYARD_ASM_SYMBOL(tiltyard_candidates):                                     \
  .long TILTYARD_KIT_VERSION, TILTYARD_ASM_RECORD_SIZE;                         \
  .long TILTYARD_ASM_SYMBOL(tiltyard_algorithms_begin) + 4;                     \
  .long TILTYARD_ASM_SYMBOL(tiltyard_algorithms_end);                           \
  .section .drectve; .ascii " -export:\"tiltyard_candidates\",data"; .text
#else
#error "tiltyard/candidate_asm.h: no object-format directives for this target"
#endif

/* One copy at a remainder modulo 16: .balign 16, then that many bytes of
   NOPs. Nothing but NOPs stands between the copies. `declare` makes the
   symbol global, and exported where the object format asks for that. */
#define TILTYARD_ASM_PLACE(symbol, remainder, declare) \
  .text;                                               \
  .balign 16;                                          \
  .nops remainder;                                     \
  declare;                                             \
  TILTYARD_ASM_TYPE(TILTYARD_ASM_SYMBOL(symbol));       \
  TILTYARD_ASM_SYMBOL(symbol):                         \
  .cfi_startproc

/* A copy in a loaded unit: exported, so the loader finds it. */
#define TILTYARD_ASM_ENTRY(symbol, remainder) TILTYARD_ASM_PLACE(symbol, remainder, TILTYARD_ASM_EXPORT(symbol))
/* A routine linked into the program itself (the built-in candidates):
   global, but nothing to export. */
#define TILTYARD_ASM_FUNCTION(symbol, remainder) \
  TILTYARD_ASM_PLACE(symbol, remainder, .globl TILTYARD_ASM_SYMBOL(symbol))

#define TILTYARD_ASM_END(symbol) \
  .cfi_endproc;                  \
  TILTYARD_ASM_SIZE(symbol)

#define TILTYARD_ASM_COPY(name, letter, remainder, body) \
  TILTYARD_ASM_ENTRY(name##_##letter, remainder);        \
  body;                                                  \
  TILTYARD_ASM_END(name##_##letter)

/* The record of an algorithm whose copies name_a to name_d exist. */
#define TILTYARD_ASM_RECORD(name)                                          \
  .section .rodata;                                                      \
  .Ltiltyard_name_##name: .asciz #name;                                  \
  TILTYARD_ASM_RECORD_SECTION;                                           \
  .balign 4;                                                             \
  .Ltiltyard_record_##name:                                              \
  .long .Ltiltyard_name_##name;                                          \
  .long TILTYARD_ASM_SYMBOL(name##_a), TILTYARD_ASM_SYMBOL(name##_b);    \
  .long TILTYARD_ASM_SYMBOL(name##_c), TILTYARD_ASM_SYMBOL(name##_d);    \
  .long TILTYARD_ASM_END_ADDRESS(name, a), TILTYARD_ASM_END_ADDRESS(name, b); \
  .long TILTYARD_ASM_END_ADDRESS(name, c), TILTYARD_ASM_END_ADDRESS(name, d); \
  TILTYARD_ASM_LIST_SECTION;                                             \
  .balign 4;                                                             \
  .long .Ltiltyard_record_##name;                                        \
  .text

/* The four copies a to d of an algorithm written once as a .macro, and its
   record. */
#define TILTYARD_ASM_CANDIDATE(name, body)   \
  TILTYARD_ASM_COPY(name, a, 0, body);       \
  TILTYARD_ASM_COPY(name, b, 4, body);       \
  TILTYARD_ASM_COPY(name, c, 8, body);       \
  TILTYARD_ASM_COPY(name, d, 12, body);      \
  TILTYARD_ASM_RECORD(name)

/* Ends every unit: the descriptor (each unit defines it, the linker keeps
   one) and the note that the stack need not be executable. */
#define TILTYARD_ASM_UNIT_END \
  TILTYARD_ASM_DESCRIPTOR;    \
  TILTYARD_ASM_NO_EXECUTABLE_STACK

.macro SAVE_REGISTER reg
        push    \reg
        .cfi_adjust_cfa_offset 4
        .cfi_rel_offset \reg, 0
.endm
.macro RESTORE_REGISTER reg
        pop     \reg
        .cfi_adjust_cfa_offset -4
        .cfi_restore \reg
.endm
.macro PUSH_VALUE reg
        push    \reg
        .cfi_adjust_cfa_offset 4
.endm
.macro POP_VALUE reg
        pop     \reg
        .cfi_adjust_cfa_offset -4
.endm
#define REMEMBER_FRAME .cfi_remember_state
#define RESUME_FRAME .cfi_restore_state

#endif /* TILTYARD_CANDIDATE_ASM_H */
