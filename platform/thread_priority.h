// Raising the calling thread's priority for a batch benchmark run.
#pragma once

namespace platform {

enum class PriorityRaise {
  Raised,        // the thread now runs one step above normal
  NotPermitted,  // the system refused it for lack of privilege; unchanged
  Failed,        // any other failure
};

// "Above normal": THREAD_PRIORITY_ABOVE_NORMAL on Windows, nice value -1 for
// the calling thread on Linux (normal is 0).
PriorityRaise raiseThreadPriorityAboveNormal();

}  // namespace platform
