// Raising a batch run's thread above normal: one step above the priority the
// process started with where allowed, refused without harm where the user
// may not raise a priority.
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

struct PriorityCase {
  int startingNice;      // as `nice -n` would have started the process
  bool asOrdinaryUser;   // gives up root first
  platform::PriorityRaise outcome;
  int niceAfterwards;    // after the first raise and after a second one
};

// Runs the case in a child: the raise reads the process's starting priority
// once, and the test process keeps its own priority.
int runInChild(const PriorityCase& c) {
  const pid_t child = fork();
  if (child == 0) {
    if (c.asOrdinaryUser && geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(3);
    if (setpriority(PRIO_PROCESS, 0, c.startingNice) != 0) _exit(4);
    for (int raise = 0; raise < 2; ++raise)
      if (platform::raiseThreadPriorityAboveNormal() != c.outcome || ownNice() != c.niceAfterwards)
        _exit(1 + raise * 10);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(ThreadPriority, OneStepAboveTheStartingPriorityWhereAllowedAndLeftAloneWhereNot) {
  using platform::PriorityRaise;
  const bool root = geteuid() == 0;
  for (const PriorityCase& c : {
           PriorityCase{0, false, root ? PriorityRaise::Raised : PriorityRaise::NotPermitted, root ? -1 : 0},
           PriorityCase{10, false, root ? PriorityRaise::Raised : PriorityRaise::NotPermitted, root ? 9 : 10},
           PriorityCase{10, true, PriorityRaise::NotPermitted, 10},
           PriorityCase{0, true, PriorityRaise::NotPermitted, 0},
       })
    EXPECT_EQ(runInChild(c), 0) << "starting at nice " << c.startingNice
                                << (c.asOrdinaryUser ? " as an ordinary user" : "");
  if (root) {
    EXPECT_EQ(runInChild({-20, false, PriorityRaise::Raised, -20}), 0) << "the top stays the top";
  }
}

}  // namespace
