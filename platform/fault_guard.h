// Turns a processor fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE) raised inside
// guarded code into a C++ exception, so a misbehaving candidate fails its
// validation or benchmark while the process carries on.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class ProcessorFault : public std::exception {
 public:
  ProcessorFault(int signalNumber, const void* address);
  int signalNumber() const noexcept { return signal_; }
  const void* address() const noexcept { return address_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int signal_;
  const void* address_;
  std::string message_;
};

// Guarded code that ran past its time limit and was stopped where it was.
class TimeLimitExceeded : public std::exception {
 public:
  const char* what() const noexcept override { return "Time limit exceeded"; }
};

// Guarded code that a check inside it stopped, with the check's reason.
class GuardedCodeStopped : public std::exception {
 public:
  explicit GuardedCodeStopped(std::string reason) : reason_(std::move(reason)) {}
  const char* what() const noexcept override { return reason_.c_str(); }

 private:
  std::string reason_;
};

// For a check inside guarded code that finds the state it guards cannot be
// trusted any more: resumes at the innermost guard's recovery point as a
// fault would, and the guard throws GuardedCodeStopped(reason). The
// destructors between here and the guard do not run. Outside any guard the
// process ends (abort): there is nowhere to go back to.
[[noreturn]] void stopGuardedCode(const char* reason);

namespace detail {
// Runs body(context); a fault inside it resumes here and throws
// ProcessorFault. C++ exceptions thrown by body pass through unchanged.
void runGuarded(void (*body)(void*), void* context);
// The same, and when body has not returned after the given time, it is
// stopped as a fault would stop it and TimeLimitExceeded is thrown.
void runGuardedWithin(unsigned milliseconds, void (*body)(void*), void* context);
// The value the guard's fault record holds for an expired time limit.
inline constexpr int kTimeLimitSignal = -1;
// ... and for code stopped by a check inside it.
inline constexpr int kStoppedSignal = -2;
// Notes the reason of stopGuardedCode for the guard.
void noteStopReason(const char* reason);
}  // namespace detail

// Runs f() under the guard and returns its result. The recovery point is set
// once per call, so a guarded timed loop pays nothing per iteration. After a
// fault the x87 unit is reset to the process control word.
template <class F>
auto guarded(F&& f) -> std::invoke_result_t<F&> {
  using Result = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<Result>) {
    auto body = [](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); };
    detail::runGuarded(body, &f);
  } else {
    struct Frame {
      std::remove_reference_t<F>* f;
      Result result;
    } frame{&f, Result{}};
    auto body = [](void* p) {
      auto* fr = static_cast<Frame*>(p);
      fr->result = (*fr->f)();
    };
    detail::runGuarded(body, &frame);
    return frame.result;
  }
}

// Runs f() under the guard with a time limit, for code that may never
// return (a routine under test caught in an endless loop). The recovery
// skips the destructors of everything f() had on its stack, as after a
// fault: f() must keep no resource there.
template <class F>
void guardedWithin(unsigned milliseconds, F&& f) {
  auto body = [](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); };
  detail::runGuardedWithin(milliseconds, body, &f);
}

}  // namespace platform
