/*
 * Answers affinity questions from the process mask and pins the calling thread with a one-bit
 * mask.
 */
#include "tests/support/processor_set.h"

#include <windows.h>

namespace testsupport {

bool mayRunOn(unsigned processor) {
  DWORD_PTR process = 0, system = 0;
  // The range test must precede the shift: shifting by the full width of DWORD_PTR or more is
  // undefined.
  return GetProcessAffinityMask(GetCurrentProcess(), &process, &system) &&
         processor < sizeof(DWORD_PTR) * 8 && (process & (DWORD_PTR{1} << processor));
}

bool mayRunOnFirst(unsigned n) {
  for (unsigned i = 0; i < n; ++i)
    if (!mayRunOn(i)) return false;
  return true;
}

int currentProcessor() { return static_cast<int>(GetCurrentProcessorNumber()); }

void stayOnCurrentProcessor() {
  SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << GetCurrentProcessorNumber());
}

}  // namespace testsupport
