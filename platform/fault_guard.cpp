// The fault's description, the same on every system; each system catches
// faults its own way (fault_guard_<system>.cpp).
#include "platform/fault_guard.h"

#include <csignal>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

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

void throwGuardFailure(int signalNumber, const void* address) {
  if (signalNumber == kTimeLimitSignal) throw TimeLimitExceeded();
  throw ProcessorFault(signalNumber, address);
}

}  // namespace detail

}  // namespace platform
