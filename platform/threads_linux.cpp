// POSIX threads with the affinity set in their creation attributes, so the
// thread never runs a single instruction elsewhere.
#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/os_error.h"

namespace platform {
namespace {

using Body = std::function<void()>;

void* runBody(void* context) {
  std::unique_ptr<Body> body(static_cast<Body*>(context));
  (*body)();
  return nullptr;
}

// Creation attributes that free themselves.
class ThreadAttributes {
 public:
  ThreadAttributes() {
    if (int rc = pthread_attr_init(&attr_); rc != 0) throw OsError(rc);
  }
  ~ThreadAttributes() { pthread_attr_destroy(&attr_); }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;
  pthread_attr_t* get() { return &attr_; }

 private:
  pthread_attr_t attr_;
};

struct CpuSetDeleter {
  void operator()(cpu_set_t* set) const { CPU_FREE(set); }
};

}  // namespace

unsigned onlineLogicalProcessors() {
  errno = 0;
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count < 1) raiseLastOsError();
  return static_cast<unsigned>(count);
}

std::vector<unsigned> allowedLogicalProcessors() {
  // The kernel refuses a set smaller than its own; grow until it fits.
  for (int bits = 1024;; bits *= 2) {
    std::unique_ptr<cpu_set_t, CpuSetDeleter> set(CPU_ALLOC(bits));
    if (!set) throw OsError(ENOMEM);
    const std::size_t setSize = CPU_ALLOC_SIZE(bits);
    CPU_ZERO_S(setSize, set.get());
    if (sched_getaffinity(0, setSize, set.get()) != 0) {
      if (errno == EINVAL && bits < (1 << 20)) continue;
      raiseLastOsError();
    }
    std::vector<unsigned> processors;
    for (int i = 0; i < bits; ++i)
      if (CPU_ISSET_S(i, setSize, set.get())) processors.push_back(static_cast<unsigned>(i));
    return processors;
  }
}

void startPinnedThread(unsigned processor, std::function<void()> body) {
  // A set sized for the processor number, so numbers beyond the fixed
  // cpu_set_t are refused by the system rather than silently dropped.
  const int setBits = static_cast<int>(processor) + 1;
  std::unique_ptr<cpu_set_t, CpuSetDeleter> set(CPU_ALLOC(setBits));
  if (!set) throw OsError(ENOMEM);
  const std::size_t setSize = CPU_ALLOC_SIZE(setBits);
  CPU_ZERO_S(setSize, set.get());
  CPU_SET_S(processor, setSize, set.get());

  ThreadAttributes attributes;
  if (int rc = pthread_attr_setaffinity_np(attributes.get(), setSize, set.get()); rc != 0)
    throw OsError(rc);
  if (int rc = pthread_attr_setdetachstate(attributes.get(), PTHREAD_CREATE_DETACHED); rc != 0)
    throw OsError(rc);

  auto owned = std::make_unique<Body>(std::move(body));
  pthread_t thread;
  if (int rc = pthread_create(&thread, attributes.get(), runBody, owned.get()); rc != 0)
    throw OsError(rc);
  owned.release();  // the thread has it now
}

}  // namespace platform
