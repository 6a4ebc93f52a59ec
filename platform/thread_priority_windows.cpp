/*
 * Works on the calling thread through its pseudo-handle, which needs no closing, and sorts
 * refusals by last error.
 */
#include "platform/thread_priority.h"

#include <windows.h>

namespace platform {

PriorityRaise raiseThreadPriorityAboveNormal() {
  if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL))
    return PriorityRaise::Raised;
  return GetLastError() == ERROR_ACCESS_DENIED ? PriorityRaise::NotPermitted : PriorityRaise::Failed;
}

}  // namespace platform
