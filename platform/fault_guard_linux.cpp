// Signal handlers that resume at the innermost guard's recovery point.
//
// A guard records a sigjmp_buf (with the signal mask) and links itself into
// the per-thread chain. The handler, when a guard is active, jumps back to
// it; the guard pops itself, cleans the x87 unit (the kernel hands the
// handler a default x87 state, and a jump does not restore ours) and throws.
// Outside any guard the handler puts back the handler that was installed
// before ours and returns, so the fault happens again and is treated as it
// would have been.
#include "platform/fault_guard.h"

#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <mutex>

#include "platform/fault_guard_chain.h"

namespace platform {
namespace {

struct GuardFrame : detail::GuardLink {
  sigjmp_buf recovery;
};

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction previousActions[sizeof kGuardedSignals / sizeof kGuardedSignals[0]];

void onFault(int sig, siginfo_t* info, void*) {
  if (auto* frame = static_cast<GuardFrame*>(detail::innermostGuard())) {
    detail::noteFault(sig, info ? info->si_addr : nullptr);
    siglongjmp(frame->recovery, 1);
  }
  for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i)
    if (kGuardedSignals[i] == sig) sigaction(sig, &previousActions[i], nullptr);
}

void installHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) {
      struct sigaction action {};
      action.sa_sigaction = onFault;
      action.sa_flags = SA_SIGINFO | SA_NODEFER;
      sigemptyset(&action.sa_mask);
      sigaction(kGuardedSignals[i], &action, &previousActions[i]);
    }
  });
}

}  // namespace

namespace detail {

void runGuarded(void (*body)(void*), void* context) {
  installHandlers();
  GuardFrame frame;
  if (sigsetjmp(frame.recovery, 1) != 0) detail::throwNotedFault(frame);
  detail::runLinked(frame, body, context);
}

}  // namespace detail
}  // namespace platform
