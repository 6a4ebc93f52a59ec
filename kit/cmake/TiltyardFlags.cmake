# How the kit compiles and links a candidate object: as tiltyard compiles its
# own compiled candidates, so a routine's copies have identical bytes at any
# remainder and the timings compare with the built-in entries.

# No padding inside a function that depends on its address, no frame pointer.
set(TILTYARD_CANDIDATE_CODE_OPTIONS
  -falign-jumps=1 -falign-loops=1 -falign-labels=1 -mtune-ctrl=^four_jump_limit
  -fomit-frame-pointer)

# A copy's code stays in one piece: no cold part moved elsewhere and no call
# turned into a jump out of the copy, whose displacements would differ from
# copy to copy (a call's may: it reaches the same target).
set(TILTYARD_CANDIDATE_LAYOUT_OPTIONS -fno-reorder-blocks-and-partition -fno-optimize-sibling-calls)
# The algorithms of a unit keep the order of its source in the list (and on
# Windows each copy's end label follows its code).
list(APPEND TILTYARD_CANDIDATE_LAYOUT_OPTIONS -fno-toplevel-reorder)

if(WIN32)
  # The MinGW compiler is a 32-bit one already; PE code is fixed-address.
  set(TILTYARD_CANDIDATE_COMPILE_OPTIONS -march=i686 -O2 -fno-strict-aliasing
      ${TILTYARD_CANDIDATE_LAYOUT_OPTIONS} ${TILTYARD_CANDIDATE_CODE_OPTIONS})
  set(TILTYARD_CANDIDATE_ASM_OPTIONS)
  set(TILTYARD_CANDIDATE_LINK_OPTIONS -static-libgcc)
else()
  # Fixed-address code in a shared object, as the program's own layers are
  # compiled (no GOT register in the timed code): the object carries text
  # relocations, which the linker is told are intended. Symbolic binding and
  # hidden visibility keep calls inside the object direct, never through the
  # PLT (whose i386 form in a shared object wants the GOT in EBX).
  set(TILTYARD_CANDIDATE_COMPILE_OPTIONS -m32 -march=i686 -O2 -fno-pic -fno-strict-aliasing
      -fvisibility=hidden ${TILTYARD_CANDIDATE_LAYOUT_OPTIONS} ${TILTYARD_CANDIDATE_CODE_OPTIONS})
  set(TILTYARD_CANDIDATE_ASM_OPTIONS -m32)
  set(TILTYARD_CANDIDATE_LINK_OPTIONS -m32 -Wl,-z,notext -Wl,-Bsymbolic -Wl,-z,noexecstack)
endif()
