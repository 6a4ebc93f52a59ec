// The process-wide x87 control word: set before any code of the tool runs
// and never changed, so score rounding and the x87 checks of the last
// validation tests see the same unit on every machine.
#pragma once

#include <cstdint>

namespace platform {

// Invalid-operation, zero-divide and overflow exceptions unmasked; denormal,
// underflow and precision masked; 64-bit mantissa; round to nearest even.
inline constexpr std::uint16_t kProcessX87ControlWord = 0x1332;

// Bits of the control word that carry a setting; the others read back as the
// processor likes (bit 6 reads as 1).
inline constexpr std::uint16_t kX87ControlWordSettings = 0x1F3F;

// The control word in force, reserved bits cleared.
std::uint16_t currentX87ControlWord();
// True when no x87 register is empty, as MMX code leaves the unit until
// EMMS: then the first load overflows the stack. Reads the unit's state and
// leaves it as it was.
bool x87RegisterStackFull();
// Empties the x87 register stack, clears pending exceptions and loads the
// process control word again; used after a fault left the unit dirty.
void restoreCleanX87State();

}  // namespace platform
