// Candidates that break the comparison contract in one way each, for tests
// and benchmarks of the runners; never part of the candidate table.
#pragma once

#include <cstdint>

#define TILTYARD_MISBEHAVING(name) \
  __attribute__((regparm(2))) std::int32_t name(const char* S1, const char* S2)

extern "C" {
TILTYARD_MISBEHAVING(misbehavingReadsNull);             // access violation
TILTYARD_MISBEHAVING(misbehavingUndefinedInstruction);  // UD2: invalid instruction
TILTYARD_MISBEHAVING(misbehavingDividesByZero);         // integer divide fault
TILTYARD_MISBEHAVING(misbehavingChangesEBX);            // correct result, EBX changed
TILTYARD_MISBEHAVING(misbehavingChangesESI);            // correct result, ESI changed
TILTYARD_MISBEHAVING(misbehavingChangesEDI);            // correct result, EDI changed
TILTYARD_MISBEHAVING(misbehavingLeavesX87Full);         // correct result, MMX without EMMS
TILTYARD_MISBEHAVING(misbehavingReturnsWrongSign);      // baseline negated; entry at remainder 0
TILTYARD_MISBEHAVING(misbehavingReturnsAtOnce);         // 0 at once; entry at remainder 12
TILTYARD_MISBEHAVING(misbehavingLeavesX87FullWrongSign);  // MMX without EMMS, baseline negated
TILTYARD_MISBEHAVING(misbehavingNeverReturns);          // an endless loop
TILTYARD_MISBEHAVING(misbehavingSetsDirectionFlag);     // correct result, direction flag set
TILTYARD_MISBEHAVING(misbehavingChangesEBP);            // correct result, EBP changed
TILTYARD_MISBEHAVING(misbehavingReturnsWithRet8);       // correct result, returns with RET 8
TILTYARD_MISBEHAVING(misbehavingLeavesOneX87Value);     // correct result, one x87 value left
TILTYARD_MISBEHAVING(misbehavingChangesX87ControlWord); // correct result, x87 rounding changed
TILTYARD_MISBEHAVING(misbehavingChangesMxcsr);          // correct result, MXCSR rounding changed
}

#undef TILTYARD_MISBEHAVING
