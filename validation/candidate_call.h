// How the catalogue calls the selected candidate: always an indirect call
// through CompareStrFunction, made from inline assembly so that a candidate
// that breaks the register contract cannot corrupt the catalogue's own state.
#pragma once

#include <cstdint>

#include "candidates/CompareStr.h"

namespace validation {

// CompareStrFunction(S1, S2). EBX, ESI and EDI are declared clobbered, so the
// compiler keeps nothing in them across the call: a candidate that changes
// them gets through tests 1 to 20 with its results judged on their merits,
// and tests 21 to 23 are the ones that catch it.
inline std::int32_t callCandidate(const char* S1, const char* S2) {
  std::int32_t result;
  asm volatile("call *%[function]"
               : "=a"(result), "+d"(S2)
               : "0"(S1), [function] "m"(CompareStrFunction)
               : "ecx", "ebx", "esi", "edi", "memory", "cc");
  return result;
}

// The registers around one call, as tests 21 to 23 record them.
struct RegisterSnapshot {
  std::uint32_t EBXRegisterBefore;
  std::uint32_t ESIRegisterBefore;
  std::uint32_t EDIRegisterBefore;
  std::uint32_t EBXRegisterAfter;
  std::uint32_t ESIRegisterAfter;
  std::uint32_t EDIRegisterAfter;
};

// The values a test keeps in EBX, ESI and EDI across the call.
struct LiveRegisters {
  std::uint32_t ebx;
  std::uint32_t esi;
  std::uint32_t edi;
};

// CompareStrFunction(S1, S2) with EBX, ESI and EDI holding the given live
// values; the registers are stored right before the call and right after it.
// Between the stores and the call only ESP moves (the snapshot's address is
// kept on the stack while ECX belongs to the candidate, and the call site
// stays 16-byte aligned), so the snapshot shows exactly what the candidate
// did to them.
inline std::int32_t callWithRegisterSnapshot(const char* S1, const char* S2, LiveRegisters live,
                                             RegisterSnapshot& snapshot) {
  std::int32_t result;
  RegisterSnapshot* frame = &snapshot;
  asm volatile(
      "movl %%ebx, 0(%[frame])\n\t"
      "movl %%esi, 4(%[frame])\n\t"
      "movl %%edi, 8(%[frame])\n\t"
      "subl $12, %%esp\n\t"
      "pushl %[frame]\n\t"
      "call *%[function]\n\t"
      "popl %[frame]\n\t"
      "addl $12, %%esp\n\t"
      "movl %%ebx, 12(%[frame])\n\t"
      "movl %%esi, 16(%[frame])\n\t"
      "movl %%edi, 20(%[frame])"
      : "=a"(result), "+d"(S2), [frame] "+c"(frame), "+b"(live.ebx), "+S"(live.esi), "+D"(live.edi)
      : "0"(S1), [function] "m"(CompareStrFunction)
      : "memory", "cc");
  return result;
}

}  // namespace validation
