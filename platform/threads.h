// Threads bound to one logical processor, and how many logical processors
// the system has online.
#pragma once

#include <functional>

namespace platform {

// Logical processors online now. Throws OsError when the system cannot say.
unsigned onlineLogicalProcessors();

// Starts a detached thread that runs body on logical processor `processor`
// and nowhere else: the binding is in place before body's first instruction.
// Throws OsError when the thread cannot be created, for instance because the
// processor lies outside the set this process may run on. The thread owns
// body; whatever body shares with the caller must be shared ownership.
void startPinnedThread(unsigned processor, std::function<void()> body);

}  // namespace platform
