// The fault's description and the chain of guards, the same on every
// system; each system catches faults its own way (fault_guard_<system>.cpp).
#include "platform/fault_guard.h"

#include <csignal>
#include <cstdint>
#include <cstdio>

#include "platform/fault_guard_chain.h"
#include "platform/x87_control.h"

namespace platform {
namespace {

// Read by the fault handler on the faulting thread.
thread_local detail::GuardLink* innermost = nullptr;
thread_local int faultSignal = 0;
thread_local const void* faultAddress = nullptr;
// Fixed storage: the check that stops guarded code may have found the heap
// in doubt.
thread_local char stopReason[256];

const char* describe(int sig) {
  switch (sig) {
    case SIGSEGV: return "Access violation";
#ifdef SIGBUS
    case SIGBUS: return "Bus error";
#endif
    case SIGILL: return "Privileged or invalid instruction";
    case SIGFPE: return "Arithmetic fault";
    default: return "Processor fault";
  }
}

std::string faultMessage(int sig, const void* address) {
  char text[96];
  std::snprintf(text, sizeof text, "%s at address %08lX", describe(sig),
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(address)));
  return text;
}

}  // namespace

ProcessorFault::ProcessorFault(int signalNumber, const void* address)
    : signal_(signalNumber), address_(address), message_(faultMessage(signalNumber, address)) {}

namespace detail {

GuardLink* innermostGuard() { return innermost; }

void noteFault(int signalNumber, const void* address) {
  faultSignal = signalNumber;
  faultAddress = address;
}

void noteStopReason(const char* reason) {
  std::snprintf(stopReason, sizeof stopReason, "%s", reason);
}

void runLinked(GuardLink& guard, void (*body)(void*), void* context) {
  guard.outer = innermost;
  innermost = &guard;
  try {
    body(context);
  } catch (...) {
    innermost = guard.outer;
    throw;
  }
  innermost = guard.outer;
}

void throwNotedFault(GuardLink& guard) {
  innermost = guard.outer;
  // The handler ran with a default x87 state, and the jump back did not
  // restore ours.
  restoreCleanX87State();
  if (faultSignal == kTimeLimitSignal) throw TimeLimitExceeded();
  if (faultSignal == kStoppedSignal) throw GuardedCodeStopped(stopReason);
  throw ProcessorFault(faultSignal, faultAddress);
}

}  // namespace detail

}  // namespace platform
