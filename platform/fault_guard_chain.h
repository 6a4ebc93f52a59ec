// What the systems' fault guards share (fault_guard.cpp): the per-thread
// chain of active guards, the fault the handler noted, and the way in and
// out of a guard. Each system's guard derives its frame with the recovery
// point from GuardLink and sets that point itself, in its own frame.
#pragma once

namespace platform::detail {

struct GuardLink {
  GuardLink* outer = nullptr;
};

// The innermost active guard of this thread; null outside any.
GuardLink* innermostGuard();
// The handler's note of the fault, before it resumes at the guard.
void noteFault(int signalNumber, const void* address);
// Links the guard in and runs the body; unlinks it on every way out but a
// fault (C++ exceptions pass through unchanged).
void runLinked(GuardLink& guard, void (*body)(void*), void* context);
// Back at the guard's recovery point after a fault: unlinks the guard,
// cleans the x87 unit and throws the noted fault as ProcessorFault (an
// expired time limit as TimeLimitExceeded).
[[noreturn]] void throwNotedFault(GuardLink& guard);

}  // namespace platform::detail
