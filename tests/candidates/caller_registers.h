// A call of a candidate that reads back the registers the interface says it
// preserves (EBX, ESI, EDI, EBP) and the direction flag, so the contract
// tests see a breach as a failed check instead of a crash of their own code.
#pragma once

// The values the call puts into the preserved registers (shared with the
// assembly file).
#define CALLER_EBX 0xB0B1B2B3
#define CALLER_ESI 0x50515253
#define CALLER_EDI 0xD0D1D2D3
#define CALLER_EBP 0xE0E1E2E3

#ifndef __ASSEMBLER__

#include <cstdint>
#include <cstdio>
#include <string>

#include "candidates/CompareStr.h"

struct CallerRegisters {
  std::uint32_t ebx, esi, edi, ebp, eflags;  // as the candidate returned them
};

extern "C" std::int32_t callWithCallerRegisters(TCompareStrFunction function, const char* S1,
                                                const char* S2, CallerRegisters* after);

// What the candidate broke, for instance "EBP E0E1E2E3 -> 00000000, DF set";
// empty when everything came back as promised.
inline std::string brokenRegisters(const CallerRegisters& after) {
  std::string broken;
  auto check = [&](const char* name, std::uint32_t expected, std::uint32_t actual) {
    if (actual == expected) return;
    char text[48];
    std::snprintf(text, sizeof text, "%s%s %08X -> %08X", broken.empty() ? "" : ", ", name,
                  static_cast<unsigned>(expected), static_cast<unsigned>(actual));
    broken += text;
  };
  check("EBX", CALLER_EBX, after.ebx);
  check("ESI", CALLER_ESI, after.esi);
  check("EDI", CALLER_EDI, after.edi);
  check("EBP", CALLER_EBP, after.ebp);
  constexpr std::uint32_t kDirectionFlag = 0x400;
  if (after.eflags & kDirectionFlag) broken += broken.empty() ? "DF set" : ", DF set";
  return broken;
}

#endif
