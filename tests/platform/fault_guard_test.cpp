// The processor-fault guard: faults become exceptions, again and again, and
// ordinary exceptions and results pass through.
#include "platform/fault_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/x87_control.h"

using platform::guarded;
using platform::ProcessorFault;

namespace {

int readNull() {
  volatile int* p = nullptr;
  return *p;
}

int undefinedInstruction() {
  asm volatile("ud2");
  return 0;
}

int divideByZero() {
  int result, zero = 0;
  asm volatile("xor %%edx, %%edx\n\tmov $7, %%eax\n\tdivl %1" : "=&a"(result) : "c"(zero) : "edx");
  return result;
}

int fillX87StackAndLoadAgain() {
  // Nine loads onto an eight-register stack: with invalid operations unmasked
  // under the process control word this is a stack fault.
  asm volatile(
      "fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\t"
      "fld1\n\tfwait");
  return 0;
}

struct FaultCase {
  const char* name;
  int (*body)();
  int signal;
};

class FaultGuard : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultGuard, HundredFaultsInARowEachBecomeAnException) {
  for (int i = 0; i < 100; ++i) {
    try {
      guarded(GetParam().body);
      FAIL() << "no fault raised";
    } catch (const ProcessorFault& fault) {
      EXPECT_EQ(fault.signalNumber(), GetParam().signal);
    }
  }
  EXPECT_EQ(guarded([] { return 42; }), 42);
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, FaultGuard,
    testing::Values(FaultCase{"NullRead", readNull, SIGSEGV},
                    FaultCase{"Ud2", undefinedInstruction, SIGILL},
                    FaultCase{"DivideByZero", divideByZero, SIGFPE},
                    FaultCase{"X87StackOverflow", fillX87StackAndLoadAgain, SIGFPE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaultGuardPassThrough, CppExceptionsAndNestingStayIntact) {
  EXPECT_THROW(guarded([]() -> int { throw std::runtime_error("x"); }), std::runtime_error);
  int outer = guarded([] {
    try {
      guarded(readNull);
    } catch (const ProcessorFault&) {
      return 1;  // the inner guard caught it; the outer one carries on
    }
    return 0;
  });
  EXPECT_EQ(outer, 1);
  EXPECT_THROW(guarded(readNull), ProcessorFault);
}

// A time limit stops what it guards and nothing after it: a limit that was
// met must not fire later inside another guard, and one that fired leaves
// faults to be caught as before.
TEST(FaultGuardTimeLimit, StopsAnEndlessLoopAndOnlyIt) {
  volatile bool forever = true;
  EXPECT_THROW(platform::guardedWithin(50, [&] { while (forever) {} }), platform::TimeLimitExceeded);
  EXPECT_THROW(guarded(readNull), ProcessorFault);
  platform::guardedWithin(20, [] {});
  EXPECT_NO_THROW(guarded([] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }));
  int faults = 0;
  try {
    platform::guardedWithin(200, [] { readNull(); });
  } catch (const ProcessorFault&) {
    ++faults;
  }
  EXPECT_EQ(faults, 1);
  EXPECT_NO_THROW(guarded([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }));
}

}  // namespace
