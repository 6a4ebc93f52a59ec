// Raising a batch run's thread above normal: THREAD_PRIORITY_ABOVE_NORMAL
// for that thread alone.
#include "platform/thread_priority.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ThreadPriority, RaisedOneStepForTheCallingThreadOnly) {
  // A thread of its own, so the test process keeps its priority.
  platform::PriorityRaise outcome = platform::PriorityRaise::Failed;
  int after = THREAD_PRIORITY_ERROR_RETURN;
  std::thread([&] {
    outcome = platform::raiseThreadPriorityAboveNormal();
    after = GetThreadPriority(GetCurrentThread());
  }).join();
  EXPECT_EQ(outcome, platform::PriorityRaise::Raised);
  EXPECT_EQ(after, THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
}

}  // namespace
