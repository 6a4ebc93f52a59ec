// The comparison contract every candidate meets, the baseline CompareStr and
// the one global through which every candidate is called.
#pragma once

#include <cstdint>

// S1 in EAX, S2 in EDX, each the string reference itself (null for the empty
// string, else the first character); result in EAX. EBX, ESI, EDI, EBP are
// preserved, the direction flag stays clear, MMX users execute EMMS.
using TCompareStrFunction = std::int32_t(__attribute__((regparm(2))) *)(const char* S1,
                                                                        const char* S2);

extern "C" {
// The baseline: REPE CMPSB over the common length; the byte difference at the
// first differing pair, else the length difference.
__attribute__((regparm(2))) std::int32_t CompareStr(const char* S1, const char* S2);
}

// The selected candidate. Null at start-up; the main window stores the
// baseline in it before its first selection.
extern TCompareStrFunction CompareStrFunction;
