#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace platform {
namespace {

constexpr int kHighestNice = -20;

// The nice value of the process (its main thread), when it can be read.
std::optional<int> processNice() {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
  if (errno != 0) return std::nullopt;
  return nice;
}

}  // namespace

PriorityRaise raiseThreadPriorityAboveNormal() {
  // Read once: after the first raise the main thread's own value is the
  // raised one, and a second step up would not be "above normal" any more.
  static const std::optional<int> startingNice = processNice();
  if (!startingNice) return PriorityRaise::Failed;
  const int aboveNormal = std::max(*startingNice - 1, kHighestNice);
  // On Linux the nice value of a thread id applies to that thread alone.
  const id_t thread = static_cast<id_t>(::syscall(SYS_gettid));
  if (::setpriority(PRIO_PROCESS, thread, aboveNormal) == 0) return PriorityRaise::Raised;
  return errno == EACCES || errno == EPERM ? PriorityRaise::NotPermitted : PriorityRaise::Failed;
}

}  // namespace platform
