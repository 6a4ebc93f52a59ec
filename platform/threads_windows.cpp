// Windows threads started suspended, bound to their processor, then resumed,
// so the thread never runs a single instruction elsewhere.
#include "platform/threads.h"

#include <windows.h>

#include <memory>

#include "platform/os_error.h"

namespace platform {
namespace {

using Body = std::function<void()>;

DWORD WINAPI runBody(void* context) {
  std::unique_ptr<Body> body(static_cast<Body*>(context));
  (*body)();
  return 0;
}

// Closes a thread handle on every path.
struct HandleCloser {
  void operator()(void* handle) const { CloseHandle(handle); }
};

}  // namespace

unsigned onlineLogicalProcessors() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  if (info.dwNumberOfProcessors < 1) throw OsError(ERROR_INVALID_DATA);
  return info.dwNumberOfProcessors;
}

std::vector<unsigned> allowedLogicalProcessors() {
  // A 32-bit process has one processor group: a bit per processor.
  DWORD_PTR processMask = 0, systemMask = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask)) raiseLastOsError();
  std::vector<unsigned> processors;
  for (unsigned i = 0; i < sizeof(DWORD_PTR) * 8; ++i)
    if (processMask & (DWORD_PTR{1} << i)) processors.push_back(i);
  return processors;
}

void startPinnedThread(unsigned processor, std::function<void()> body) {
  // An affinity mask has a bit per processor of this process; a processor
  // beyond it, or outside the process's own mask, is refused.
  DWORD_PTR processMask = 0, systemMask = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask)) raiseLastOsError();
  if (processor >= sizeof(DWORD_PTR) * 8 || !(processMask & (DWORD_PTR{1} << processor)))
    throw OsError(ERROR_INVALID_PARAMETER);

  auto owned = std::make_unique<Body>(std::move(body));
  std::unique_ptr<void, HandleCloser> thread(
      CreateThread(nullptr, 0, runBody, owned.get(), CREATE_SUSPENDED, nullptr));
  if (!thread) raiseLastOsError();
  if (SetThreadAffinityMask(thread.get(), DWORD_PTR{1} << processor) == 0 ||
      ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
    const DWORD error = GetLastError();
    // The thread never ran: end it here, its body is freed below.
    TerminateThread(thread.get(), 0);
    throw OsError(static_cast<int>(error));
  }
  owned.release();  // the thread has it now
}

}  // namespace platform
