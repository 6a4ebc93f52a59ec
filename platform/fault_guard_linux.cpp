// Signal handlers that resume at the innermost guard's recovery point.
//
// A guard records a sigjmp_buf (with the signal mask) and links itself into a
// per-thread chain. The handler, when a guard is active, jumps back to it;
// the guard pops itself, cleans the x87 unit (the kernel hands the handler a
// default x87 state, and a jump does not restore ours) and throws. Outside any
// guard the handler puts back the handler that was installed before ours and
// returns, so the fault happens again and is treated as it would have been.
//
// A time limit is a timer of the calling thread's own that raises SIGALRM
// in it; its handler resumes at the innermost guard the same way.
#include "platform/fault_guard.h"

#include <time.h>
#include <unistd.h>

#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "platform/exception.h"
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

// The guard that a time limit stops, while its body runs. A signal that
// comes when that guard is no longer on the chain (the body returned, or
// faulted, just before the timer was disarmed) stops nothing.
thread_local detail::GuardLink* timeLimitedFrame = nullptr;

void onTimeLimit(int, siginfo_t*, void*) {
  for (detail::GuardLink* frame = detail::innermostGuard(); frame; frame = frame->outer)
    if (frame == timeLimitedFrame) {
      timeLimitedFrame = nullptr;
      detail::noteFault(detail::kTimeLimitSignal, nullptr);
      siglongjmp(static_cast<GuardFrame*>(detail::innermostGuard())->recovery, 1);
    }
}

void installTimeLimitHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = onTimeLimit;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
  });
}

// A one-shot timer that signals the thread that created it; deleted on every
// way out of the guarded call.
class ThreadTimer {
 public:
  ThreadTimer() {
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = gettid();  // glibc 2.36 has no name for it outside its own headers
    if (timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) throw Exception("timer_create failed");
  }
  ~ThreadTimer() { timer_delete(timer_); }
  ThreadTimer(const ThreadTimer&) = delete;
  ThreadTimer& operator=(const ThreadTimer&) = delete;

  void arm(unsigned milliseconds) {
    itimerspec due{};
    due.it_value.tv_sec = milliseconds / 1000;
    due.it_value.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    if (due.it_value.tv_sec == 0 && due.it_value.tv_nsec == 0) due.it_value.tv_nsec = 1;
    timer_settime(timer_, 0, &due, nullptr);
  }
  void disarm() {
    const itimerspec never{};
    timer_settime(timer_, 0, &never, nullptr);
  }

 private:
  timer_t timer_{};
};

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

void stopGuardedCode(const char* reason) {
  auto* frame = static_cast<GuardFrame*>(detail::innermostGuard());
  if (!frame) std::abort();
  detail::noteStopReason(reason);
  detail::noteFault(detail::kStoppedSignal, nullptr);
  siglongjmp(frame->recovery, 1);
}

namespace detail {

void runGuarded(void (*body)(void*), void* context) {
  installHandlers();
  GuardFrame frame;
  if (sigsetjmp(frame.recovery, 1) != 0) detail::throwNotedFault(frame);
  detail::runLinked(frame, body, context);
}

void runGuardedWithin(unsigned milliseconds, void (*body)(void*), void* context) {
  installTimeLimitHandler();
  ThreadTimer timer;
  struct Timed {
    ThreadTimer& timer;
    unsigned milliseconds;
    void (*body)(void*);
    void* context;
  } timed{timer, milliseconds, body, context};
  // Armed inside the guard, so the limit applies to this guard alone.
  auto timedBody = [](void* p) {
    auto* t = static_cast<Timed*>(p);
    timeLimitedFrame = detail::innermostGuard();
    t->timer.arm(t->milliseconds);
    t->body(t->context);
    t->timer.disarm();
    timeLimitedFrame = nullptr;
  };
  try {
    runGuarded(timedBody, &timed);
  } catch (...) {
    timer.disarm();
    timeLimitedFrame = nullptr;
    throw;
  }
}

}  // namespace detail
}  // namespace platform
