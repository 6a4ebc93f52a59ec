// Raising a batch run's thread above normal: done where allowed, refused
// without harm where the user may not raise a priority.
#include "platform/thread_priority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int ownNice() {
  return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// Runs the raise in a child (the test process keeps its priority) and
// reports 0 when the outcome and the nice value afterwards are as expected.
int raiseInChild(bool asOrdinaryUser) {
  pid_t child = fork();
  if (child == 0) {
    if (asOrdinaryUser && geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(3);
    const int before = ownNice();
    const platform::PriorityRaise outcome = platform::raiseThreadPriorityAboveNormal();
    if (geteuid() == 0) _exit(outcome == platform::PriorityRaise::Raised && ownNice() == -1 ? 0 : 1);
    _exit(outcome == platform::PriorityRaise::NotPermitted && ownNice() == before ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(ThreadPriority, RaisedOneStepWhereAllowedAndLeftAloneWhereNot) {
  if (geteuid() == 0) {
    EXPECT_EQ(raiseInChild(false), 0);
  }
  EXPECT_EQ(raiseInChild(true), 0);
}

}  // namespace
