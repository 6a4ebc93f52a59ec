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

// An ordinary user cannot start a case below the nice value the tests run at.
constexpr int kCannotStartThere = 42;

// Runs the case in a child: the raise reads the process's starting priority
// once, and the test process keeps its own priority.
int runInChild(const PriorityCase& c) {
  const pid_t child = fork();
  if (child == 0) {
    // The starting priority is set before root is given up, so the cases hold
    // under a test run that was itself started with `nice`.
    if (setpriority(PRIO_PROCESS, 0, c.startingNice) != 0) _exit(geteuid() == 0 ? 4 : kCannotStartThere);
    if (c.asOrdinaryUser && geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(3);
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
       }) {
    const int outcome = runInChild(c);
    if (outcome == kCannotStartThere) continue;
    EXPECT_EQ(outcome, 0) << "starting at nice " << c.startingNice
                           << (c.asOrdinaryUser ? " as an ordinary user" : "");
  }
  if (root) {
    EXPECT_EQ(runInChild({-20, false, PriorityRaise::Raised, -20}), 0) << "the top stays the top";
  }
}

}  // namespace
