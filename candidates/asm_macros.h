/* Shared by the hand-written candidate units (.S, C preprocessor, Intel
   syntax). CANDIDATE_ENTRY places a routine at a chosen remainder modulo 16:
   .balign 16 and then that many bytes of NOP instructions, no filler
   routines. CANDIDATE_END gives the symbol its size for nm -S. */
#pragma once

#define CANDIDATE_ENTRY(name, remainder) \
  .text;                                 \
  .balign 16;                            \
  .nops remainder;                       \
  .globl name;                           \
  .type name, @function;                 \
  name:

#define CANDIDATE_END(name) .size name, .- name
