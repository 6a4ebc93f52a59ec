/* Shared by the hand-written candidate units (.S, C preprocessor, Intel
   syntax). CANDIDATE_ENTRY places a routine at a chosen remainder modulo 16:
   .balign 16 and then that many bytes of NOP instructions, no filler
   routines. CANDIDATE_END gives the symbol its size for nm -S. A unit ends
   with CANDIDATE_UNIT_END.

   The object format follows the target: ELF on Linux, PE/COFF on Windows.
   COFF symbols carry no size and there is no GNU-stack note; C names there
   take the target's label prefix (an underscore on 32-bit Windows). */
#pragma once

/* The assembler name of a C symbol, for references from assembly. */
#define CANDIDATE_SYMBOL_JOIN(prefix, name) prefix##name
#define CANDIDATE_SYMBOL_WITH(prefix, name) CANDIDATE_SYMBOL_JOIN(prefix, name)
#define CANDIDATE_SYMBOL(name) CANDIDATE_SYMBOL_WITH(__USER_LABEL_PREFIX__, name)

#if defined(__ELF__)

#define CANDIDATE_ENTRY(name, remainder) \
  .text;                                 \
  .balign 16;                            \
  .nops remainder;                       \
  .globl name;                           \
  .type name, @function;                 \
  name:

#define CANDIDATE_END(name) .size name, .- name

#define CANDIDATE_UNIT_END .section .note.GNU-stack, "", @progbits

#else /* PE/COFF */

/* .def/.endef mark the symbol as an external function (class 2, type 32). */
#define CANDIDATE_ENTRY(name, remainder)    \
  .text;                                    \
  .balign 16;                               \
  .nops remainder;                          \
  .globl CANDIDATE_SYMBOL(name);             \
  .def CANDIDATE_SYMBOL(name);               \
  .scl 2;                                   \
  .type 32;                                 \
  .endef;                                   \
  CANDIDATE_SYMBOL(name):

#define CANDIDATE_END(name)

#define CANDIDATE_UNIT_END

#endif
