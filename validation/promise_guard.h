// Every call of a loaded routine, in the process that checks it, goes
// through the promise guard: after the routine returns, the guard checks
// every promise of the calling convention that the caller's own code relies
// on and that no result shows (the list below), and a routine that breaks
// one stops the guarded code that called it with a reason naming the break.
#pragma once

#include <cstdint>
#include <string>

#include "candidates/CompareStr.h"

namespace validation {

// What the guard checks after every call, in the order it reports them:
//   the direction flag is clear;
//   EBX, ESI, EDI and EBP hold what they held before the call;
//   ESP is where it was (a routine that returns with the wrong "ret n" moves it);
//   the x87 register stack is empty and its control word unchanged;
//   the control bits of MXCSR (exception masks, rounding, flush-to-zero,
//   denormals-are-zero) are unchanged, where the processor has SSE.
// Their reasons, as the tool shows them.
inline constexpr const char* kLeftDirectionFlagSet = "left the direction flag set";
inline constexpr const char* kLeftX87StackFull = "left the x87 register stack full (no EMMS after MMX)";
inline constexpr const char* kLeftX87StackNotEmpty = "left values on the x87 register stack";
inline constexpr const char* kChangedX87ControlWord = "changed the x87 control word";
inline constexpr const char* kChangedMxcsr = "changed the control bits of MXCSR";
// "changed EBX", "changed EBX and EBP", "changed EBX, ESI and EDI".
std::string changedRegistersReason(bool ebx, bool esi, bool edi, bool ebp);
// "moved ESP by 8 bytes (a wrong ret n)".
std::string movedStackPointerReason(std::int32_t bytes);

// Makes the guard call `routine` and returns the function that calls
// through the guard, to be put in CompareStrFunction. The guard expects
// the x87 control word and MXCSR in force now. A break, found after the
// call that made it, puts back a clean x87 unit and MXCSR and then stops
// the guarded code around the call (platform::stopGuardedCode), so every
// call through the guard must run inside platform::guarded.
TCompareStrFunction guardCallsOf(TCompareStrFunction routine);

// How many calls went into the routine and came back out, for a watch on
// a call that never returns (read from another thread).
std::uint32_t guardedCallsStarted();
std::uint32_t guardedCallsEnded();

}  // namespace validation
