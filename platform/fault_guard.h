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

namespace detail {
// Runs body(context); a fault inside it resumes here and throws
// ProcessorFault. C++ exceptions thrown by body pass through unchanged.
void runGuarded(void (*body)(void*), void* context);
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

}  // namespace platform
