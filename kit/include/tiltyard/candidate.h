/* tiltyard candidate kit: write your own CompareStr routines, build them into
   a shared object and let tiltyard validate, time and rank them beside its
   own 69 entries (tiltyard --candidate ./libmine.so).

   The strings. A string is passed as its reference: null for the empty
   string, otherwise the address of its first character, which lies at a
   multiple of 4. The 4 bytes before the first character hold the length as a
   signed 32-bit integer (the reference count stands before that; never read
   or write it). A zero byte follows the last character, and the storage
   reaches at least to the end of the aligned 4-byte word that holds it, so a
   routine may read whole aligned words up to 3 bytes past the last
   character. Characters are bytes 0 to 255 compared unsigned; zero may occur
   inside a string: the length, not a zero byte, marks the end. A non-null
   reference whose length word is 0 is an empty string.

   The result. Negative when S1 sorts before S2, zero when they are equal,
   positive after; only the sign counts (the baseline returns the byte
   difference at the first differing pair, else the length difference).

   The machine-level convention. S1 arrives in EAX, S2 in EDX, the result is
   returned in EAX. EAX, ECX, EDX and the flags may change; EBX, ESI, EDI, EBP
   and ESP hold their entry values on return. The direction flag is clear on
   entry and must be clear on return. A routine that used MMX registers
   executes EMMS before it returns. No state between calls, no allocation, no
   writes except to its own stack. For GCC and Clang C and C++ the attribute
   __attribute__((regparm(2))) gives this convention; TILTYARD_COMPARESTR
   declares it.

   One algorithm, four copies. Every algorithm is timed as four copies with
   identical bytes whose entries lie at the remainders 0, 4, 8 and C modulo 16
   (copies a to d), to show how much its speed depends on its code's
   alignment. TILTYARD_CANDIDATE makes them from one body and records them in
   the object's descriptor; build with tiltyard_add_candidate (CMake) or pkg-config's
   tiltyard-candidate (--cflags, --variable=candidate_cflags, --libs), which compile the copies as
   tiltyard compiles its own (fixed-address code, no padding that depends on
   the address).

     static inline int32_t compareMine(const char* S1, const char* S2) { ... }
     TILTYARD_CANDIDATE(CompareStr_ME_Pas_1, compareMine)

   makes CompareStr_ME_Pas_1_a to _d, shown as CompareStr_ME_Pas_1_a to _d.
   The name is CompareStr_AUTHOR_KIND_VERSION: after CompareStr_ at least
   three parts of ASCII letters and digits joined by single underscores
   (CompareStr_ME_1 is refused), at most TILTYARD_NAME_MAX characters, not
   ending in a copy letter _a to _d (the kit adds those), and none of
   tiltyard's own; docs/writing-a-candidate.md has examples of both kinds. */
#ifndef TILTYARD_CANDIDATE_H
#define TILTYARD_CANDIDATE_H

#include <stdint.h>

/* The layout of the descriptor below; the tool refuses objects built with a
   kit newer than itself. */
#define TILTYARD_KIT_VERSION 1
/* The longest algorithm name, so the shown name fits the report's first column. */
#define TILTYARD_NAME_MAX 28
#define TILTYARD_COPY_COUNT 4

#ifdef __cplusplus
/* A constant defined with external linkage: C++ needs "extern" for that. */
#define TILTYARD_PUBLIC extern
#define TILTYARD_EXTERN_C extern "C"
#define TILTYARD_BEGIN_C extern "C" {
#define TILTYARD_END_C }
#else
#define TILTYARD_PUBLIC
#define TILTYARD_EXTERN_C
#define TILTYARD_BEGIN_C
#define TILTYARD_END_C
#endif

#if defined(_WIN32)
#define TILTYARD_EXPORT __declspec(dllexport)
#else
#define TILTYARD_EXPORT __attribute__((visibility("default")))
#endif

#define TILTYARD_COMPARESTR __attribute__((regparm(2)))

TILTYARD_BEGIN_C

typedef int32_t(TILTYARD_COMPARESTR* TiltyardCompareStr)(const char* S1, const char* S2);

/* One algorithm: its name without the copy letter and its copies a to d.
   ends[] holds the address just past each copy's code where the object
   format records no symbol sizes (PE); on ELF it is null and the sizes come
   from the dynamic symbol table. */
struct TiltyardAlgorithm {
  const char* name;
  TiltyardCompareStr copies[TILTYARD_COPY_COUNT];
  const void* ends[TILTYARD_COPY_COUNT];
};

/* The one exported symbol tiltyard looks for: the kit version and the list
   of the object's algorithms, in link order. */
struct TiltyardCandidates {
  uint32_t kitVersion;
  uint32_t algorithmSize; /* sizeof(struct TiltyardAlgorithm) */
  const struct TiltyardAlgorithm* const* begin;
  const struct TiltyardAlgorithm* const* end;
};

TILTYARD_END_C

#define TILTYARD_DESCRIPTOR tiltyard_candidates
#define TILTYARD_DESCRIPTOR_NAME "tiltyard_candidates"

/* TILTYARD_KIT_TYPES_ONLY: the layout alone, for programs that read
   descriptors (the tool's loader). */
#ifndef TILTYARD_KIT_TYPES_ONLY

#define TILTYARD_STRINGIFY_(x) #x
#define TILTYARD_STRINGIFY(x) TILTYARD_STRINGIFY_(x)

/* A pointer to every algorithm's record lands in one section; the linker
   places those of all units one after another, and the descriptor points at
   the section's start and end. (Pointers, not the records: a compiler may
   align a larger object beyond its size and leave gaps in the list.) */
#if defined(_WIN32)
/* PE has no start and end symbols: the linker sorts the .rdata$ sections by
   name, so markers stand in the sections just before and after the
   records'. */
#define TILTYARD_RECORD_SECTION ".rdata$tiltyard_list_m"
TILTYARD_BEGIN_C
TILTYARD_PUBLIC __attribute__((selectany, section(".rdata$tiltyard_list_a"))) const struct TiltyardAlgorithm* const
    tiltyard_algorithms_begin[1] = {0};
TILTYARD_PUBLIC __attribute__((selectany, section(".rdata$tiltyard_list_z"))) const struct TiltyardAlgorithm* const
    tiltyard_algorithms_end[1] = {0};
TILTYARD_EXPORT __attribute__((selectany)) TILTYARD_PUBLIC const struct TiltyardCandidates TILTYARD_DESCRIPTOR = {
    TILTYARD_KIT_VERSION, sizeof(struct TiltyardAlgorithm), tiltyard_algorithms_begin + 1,
    tiltyard_algorithms_end};
TILTYARD_END_C
#else
#define TILTYARD_RECORD_SECTION "tiltyard_algorithms"
TILTYARD_BEGIN_C
/* Weak: an object whose units define no algorithm still links, with an
   empty list that the tool reports. */
extern const struct TiltyardAlgorithm* const __start_tiltyard_algorithms[]
    __attribute__((weak, visibility("hidden")));
extern const struct TiltyardAlgorithm* const __stop_tiltyard_algorithms[]
    __attribute__((weak, visibility("hidden")));
/* Every unit that includes this header defines it; the linker keeps one. */
TILTYARD_EXPORT __attribute__((weak)) extern const struct TiltyardCandidates TILTYARD_DESCRIPTOR;
TILTYARD_EXPORT __attribute__((weak)) TILTYARD_PUBLIC const struct TiltyardCandidates TILTYARD_DESCRIPTOR = {
    TILTYARD_KIT_VERSION, sizeof(struct TiltyardAlgorithm), __start_tiltyard_algorithms,
    __stop_tiltyard_algorithms};
TILTYARD_END_C
#endif

#if defined(__has_attribute)
#if __has_attribute(no_icf)
#define TILTYARD_NO_ICF no_icf,
#endif
#endif
#ifndef TILTYARD_NO_ICF
#define TILTYARD_NO_ICF
#endif

/* Where the object format has no symbol sizes, each copy gets a section of
   its own and an end label right after its code, emitted after the function
   (the kit compiles with -fno-toplevel-reorder there, which keeps that
   order). The label leaves the assembler in the copy's section, where the
   compiler believes it still is. */
#if defined(_WIN32)
#define TILTYARD_COPY_SECTION(name, letter) __attribute__((section(".text$tiltyard_" #name "_" #letter)))
#define TILTYARD_COPY_END(name, letter)                                                   \
  __asm__(".section .text$tiltyard_" #name "_" #letter ",\"x\"\n\t"                       \
          TILTYARD_STRINGIFY(__USER_LABEL_PREFIX__) #name "_" #letter "_end:");                \
  TILTYARD_BEGIN_C extern const char name##_##letter##_end[]; TILTYARD_END_C
#define TILTYARD_COPY_END_ADDRESS(name, letter) ((const void*)name##_##letter##_end)
#else
#define TILTYARD_COPY_SECTION(name, letter)
#define TILTYARD_COPY_END(name, letter)
#define TILTYARD_COPY_END_ADDRESS(name, letter) 0
#endif

/* One copy: aligned to 16, then `remainder` NOPs before the entry.
   patchable_function_entry puts the NOPs before the entry and none after
   it; no_icf keeps the linker from folding identical copies into one;
   flatten inlines the body into every copy, however large it is, so each
   copy is the whole algorithm and not a jump to a shared one (functions
   marked noinline stay calls). */
#define TILTYARD_COMPILED_COPY(name, letter, remainder, body)                         \
  TILTYARD_EXTERN_C TILTYARD_EXPORT TILTYARD_COPY_SECTION(name, letter)               \
  __attribute__((aligned(16), patchable_function_entry(remainder, remainder),         \
                 TILTYARD_NO_ICF noinline, flatten)) TILTYARD_COMPARESTR int32_t      \
  name##_##letter(const char* S1, const char* S2) {                                  \
    return body(S1, S2);                                                             \
  }                                                                                  \
  TILTYARD_COPY_END(name, letter)

/* The record of an algorithm whose four copies name_a to name_d exist,
   and its place in the list. */
#define TILTYARD_RECORD(name)                                                          \
  TILTYARD_BEGIN_C                                                                     \
  static const struct TiltyardAlgorithm tiltyard_record_##name = {                     \
      #name,                                                                           \
      {name##_a, name##_b, name##_c, name##_d},                                        \
      {TILTYARD_COPY_END_ADDRESS(name, a), TILTYARD_COPY_END_ADDRESS(name, b),         \
       TILTYARD_COPY_END_ADDRESS(name, c), TILTYARD_COPY_END_ADDRESS(name, d)}};       \
  __attribute__((used, section(TILTYARD_RECORD_SECTION))) static const struct         \
      TiltyardAlgorithm* const tiltyard_listed_##name = &tiltyard_record_##name;       \
  TILTYARD_END_C

/* The four copies a to d of an algorithm at remainders 0, 4, 8 and C, and
   its record. body(S1, S2) is the algorithm, a static function of this
   unit; each copy gets all of it. */
#define TILTYARD_CANDIDATE(name, body)        \
  TILTYARD_COMPILED_COPY(name, a, 0, body)    \
  TILTYARD_COMPILED_COPY(name, b, 4, body)    \
  TILTYARD_COMPILED_COPY(name, c, 8, body)    \
  TILTYARD_COMPILED_COPY(name, d, 12, body)   \
  TILTYARD_RECORD(name)

#endif /* TILTYARD_KIT_TYPES_ONLY */

#endif /* TILTYARD_CANDIDATE_H */
