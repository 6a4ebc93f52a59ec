// Threads bound to one logical processor, and how many logical processors
// the system has online.
#pragma once

#include <functional>
#include <vector>

namespace platform {

// Logical processors online now. Throws OsError when the system cannot say.
unsigned onlineLogicalProcessors();

// The numbers of the logical processors the calling thread may run on (and
// so the threads it starts), in ascending order. Online numbers can have
// holes, and a cpuset (a container given some processors) leaves out
// processors that the online count includes. Throws OsError when the system
// cannot say.
std::vector<unsigned> allowedLogicalProcessors();

// Starts a detached thread that runs body on logical processor `processor`
// and nowhere else: the binding is in place before body's first instruction.
// Throws OsError when the thread cannot be created, for instance because the
// processor lies outside the set this process may run on. The thread owns
// body; whatever body shares with the caller must be shared ownership.
void startPinnedThread(unsigned processor, std::function<void()> body);

}  // namespace platform
