// Raising the calling thread's priority for a batch benchmark run.
#pragma once

namespace platform {

enum class PriorityRaise {
  Raised,        // the thread now runs one step above the process's priority
  NotPermitted,  // the system refused it for lack of privilege; unchanged
  Failed,        // any other failure
};

// "Above normal": THREAD_PRIORITY_ABOVE_NORMAL on Windows, where a thread's
// priority is relative to its process's class. On Linux, one step above the
// priority the process started with: a process started at nice n gets nice
// n-1 for the calling thread (-20, the top, stays -20), so a user's `nice` is
// kept, not overridden. The starting priority is read at the first raise,
// before anything has changed it; later raises set the same value again.
PriorityRaise raiseThreadPriorityAboveNormal();

}  // namespace platform
