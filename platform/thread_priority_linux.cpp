#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

PriorityRaise raiseThreadPriorityAboveNormal() {
  // On Linux the nice value of a thread id applies to that thread alone.
  const id_t thread = static_cast<id_t>(::syscall(SYS_gettid));
  if (::setpriority(PRIO_PROCESS, thread, -1) == 0) return PriorityRaise::Raised;
  return errno == EACCES || errno == EPERM ? PriorityRaise::NotPermitted : PriorityRaise::Failed;
}

}  // namespace platform
