// A vectored exception handler that resumes at the innermost guard's
// recovery point.
//
// A guard records a recovery point (__builtin_setjmp) and the thread's SEH
// chain, and links itself into a per-thread chain. When a processor fault
// reaches the handler while a guard is active, the handler notes the fault
// and lets the thread continue in resumeAtGuard instead of the faulting
// instruction, with the stack it faulted on; resumeAtGuard puts the SEH
// chain back and jumps to the recovery point. The guard pops itself, cleans
// the x87 unit and throws. Outside any guard the handler passes the fault on,
// so it is treated as it would have been without us.
//
// Faults carry the number of the Linux signal of the same kind, so callers
// and tests read one set of numbers on every system.
#include "platform/fault_guard.h"

#include <windows.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "platform/exception.h"
#include "platform/fault_guard_chain.h"

namespace platform {
namespace {

struct GuardFrame : detail::GuardLink {
  void* recovery[5];  // what __builtin_setjmp keeps
  void* exceptionChain;
};

void* currentExceptionChain() {
  void* chain;
  asm volatile("movl %%fs:0, %0" : "=r"(chain));
  return chain;
}

[[noreturn, gnu::noinline]] void resumeAtGuard() {
  auto* frame = static_cast<GuardFrame*>(detail::innermostGuard());
  asm volatile("movl %0, %%fs:0" : : "r"(frame->exceptionChain) : "memory");
  __builtin_longjmp(frame->recovery, 1);
}

// The signal of the same kind on Linux; 0 for what is no processor fault.
int signalFor(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
      return SIGSEGV;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      return SIGILL;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case STATUS_FLOAT_MULTIPLE_FAULTS:
    case STATUS_FLOAT_MULTIPLE_TRAPS:
      return SIGFPE;
    default:
      return 0;
  }
}

LONG WINAPI onException(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  const int sig = signalFor(record->ExceptionCode);
  if (!detail::innermostGuard() || sig == 0) return EXCEPTION_CONTINUE_SEARCH;
  // As on Linux: the data address of an access violation, the instruction's
  // address for everything else.
  detail::noteFault(sig, record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2
                             ? reinterpret_cast<const void*>(record->ExceptionInformation[1])
                             : record->ExceptionAddress);
  CONTEXT* context = info->ContextRecord;
  // No x87 exception may stay pending on the way to the recovery point.
  context->FloatSave.StatusWord &= ~0x80FFu;
  context->Eip = reinterpret_cast<DWORD>(&resumeAtGuard);
  context->Esp &= ~DWORD{3};
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Where a thread stopped by its time limit continues: as after a fault.
[[noreturn, gnu::noinline]] void resumeAfterTimeLimit() {
  detail::noteFault(detail::kTimeLimitSignal, nullptr);
  resumeAtGuard();
}

// A thread that waits for the guarded body to end and, when its time is up
// first, suspends the guarded thread and lets it continue in
// resumeAfterTimeLimit. The guarded thread clears `running` while its guard
// is still innermost, so a thread found suspended with running set is
// inside that guard.
struct TimeLimitWatch {
  HANDLE target = nullptr;
  HANDLE finished = nullptr;
  DWORD milliseconds = 0;
  volatile LONG running = 0;
};

DWORD WINAPI watchTimeLimit(void* parameter) {
  auto* watch = static_cast<TimeLimitWatch*>(parameter);
  if (WaitForSingleObject(watch->finished, watch->milliseconds) != WAIT_TIMEOUT) return 0;
  if (SuspendThread(watch->target) == static_cast<DWORD>(-1)) return 0;
  if (watch->running) {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (GetThreadContext(watch->target, &context)) {
      context.Eip = reinterpret_cast<DWORD>(&resumeAfterTimeLimit);
      context.Esp &= ~DWORD{3};
      watch->running = 0;
      SetThreadContext(watch->target, &context);
    }
  }
  ResumeThread(watch->target);
  return 0;
}

void installHandler() {
  static std::once_flag once;
  std::call_once(once, [] { AddVectoredExceptionHandler(1, onException); });
}

}  // namespace

void stopGuardedCode(const char* reason) {
  if (!detail::innermostGuard()) std::abort();
  detail::noteStopReason(reason);
  detail::noteFault(detail::kStoppedSignal, nullptr);
  resumeAtGuard();
}

namespace detail {

void runGuarded(void (*body)(void*), void* context) {
  installHandler();
  // The recovery point keeps only the frame and stack pointers; a candidate
  // that faults may have changed EBX, ESI and EDI. Declaring them used here
  // makes this function save the caller's values on entry and restore them
  // on every way out, a thrown exception included.
  asm volatile("" : : : "ebx", "esi", "edi", "memory");
  GuardFrame frame;
  frame.exceptionChain = currentExceptionChain();
  if (__builtin_setjmp(frame.recovery) != 0) detail::throwNotedFault(frame);
  detail::runLinked(frame, body, context);
}

void runGuardedWithin(unsigned milliseconds, void (*body)(void*), void* context) {
  installHandler();
  TimeLimitWatch watch;
  watch.milliseconds = milliseconds;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &watch.target,
                       THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, 0))
    throw Exception("DuplicateHandle failed");
  watch.finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!watch.finished) {
    CloseHandle(watch.target);
    throw Exception("CreateEvent failed");
  }
  struct Timed {
    TimeLimitWatch& watch;
    void (*body)(void*);
    void* context;
  } timed{watch, body, context};
  auto timedBody = [](void* p) {
    auto* t = static_cast<Timed*>(p);
    t->body(t->context);
    t->watch.running = 0;
  };
  watch.running = 1;
  HANDLE watcher = CreateThread(nullptr, 0, watchTimeLimit, &watch, 0, nullptr);
  if (!watcher) {
    CloseHandle(watch.finished);
    CloseHandle(watch.target);
    throw Exception("CreateThread failed");
  }
  auto finish = [&] {
    watch.running = 0;
    SetEvent(watch.finished);
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    CloseHandle(watch.finished);
    CloseHandle(watch.target);
  };
  try {
    runGuarded(timedBody, &timed);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace detail
}  // namespace platform
