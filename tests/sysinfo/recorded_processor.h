// Processors recorded as text, replayed through a FakeProcessor. A recording
// holds, one per line ('#' starts a comment):
//
//   vendor GenuineIntel 16        leaf 0: identification string, highest leaf (hex)
//   leaf 1 000906EA 00100800 7FFAFBBF BFEBFBFF
//                                 one leaf (hex, "4.1" for a sub-leaf): EAX EBX ECX EDX
//   brand "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"
//                                 leaves 0x80000002-4, NUL-padded to 48 bytes
//   logical 12                    logical processors the system has online
//   apic 0 1 2 3                  initial APIC ID of the k-th processor the process may use
//   mhz 3192.0                    rate of the time-stamp counter
//   stall 4000                    milliseconds the process stands still right
//                                 after its first time-stamp read (replay only)
#pragma once

#include <string>

#include "fake_processor.h"

struct Recording {
  double mhz = 0;
  unsigned stallMs = 0;
};

// Loads the recording's answers into fake. Throws std::runtime_error naming
// the line when one cannot be read.
Recording replayRecording(const std::string& text, FakeProcessor& fake);
