// The machine the tests run on: only what holds on every processor that can
// run this 32-bit x86 program under Linux, checked against what the kernel
// reports in /proc/cpuinfo.
#include <gtest/gtest.h>
#if defined(__linux__)
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>

#include "platform/threads.h"
#include "platform/x87_control.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/VantorCPUID.h"
#include "tests/support/processor_set.h"

namespace {

// The first value of a "key : value" line of /proc/cpuinfo.
std::string cpuinfoField(const std::string& key) {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || line.find_first_not_of(" \t", key.size()) != colon) continue;
    std::size_t start = line.find_first_not_of(' ', colon + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return {};
}

TEST(RealProcessor, ProbedAtStartUpWithTheControlWordKept) {
  // Every x86-64 processor, which is what runs i386 Linux programs today,
  // has these.
  for (TInstructions i : {isFPU, isTSC, isCX8, isCMOV, isMMX, isFXSR, isSSE, isSSE2})
    EXPECT_TRUE(CPU.InstructionSupport.contains(i)) << static_cast<int>(i);
  EXPECT_GE(VantorTarget, vtBlendedSSE2);
  EXPECT_EQ(std::to_string(CPU.EffFamily), cpuinfoField("cpu family"));
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

TEST(RealProcessor, InstructionProbes) {
  EXPECT_TRUE(IsCPUID_Available());
  EXPECT_TRUE(IsFPU_Available());
  // The FPU probe initialises the unit and must load the process word again.
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

TEST(RealProcessor, DescriptionNamesTheVendorAndCountsTheSystemsProcessors) {
  const std::string vendorId = cpuinfoField("vendor_id");
  const std::string text = SystemInfoCPU();
  EXPECT_NE(text.find("(" + vendorId + ", type "), std::string::npos) << text;
  EXPECT_NE(text.find(" MHz"), std::string::npos) << text;
  EXPECT_EQ(text.find(" 0 physical CPUs"), std::string::npos) << text;

  TCpuCount count;
  if (vendorId == "AuthenticAMD")
    CountCPUsAMD(count);
  else
    CountCPUsIntel(count);
  EXPECT_EQ(count.Log, platform::onlineLogicalProcessors());
  EXPECT_GE(count.LogPerCore, 1u);
  EXPECT_GE(count.CorePerPhys, 1u);
}

TEST(RealProcessor, EveryLogicalProcessorAnswersTheProbe) {
  // Whichever of them this process may use, holes and cpusets included.
  EXPECT_NO_THROW(CheckHTEnabled({platform::onlineLogicalProcessors(), 2, 1}));
}

#if defined(__linux__)
// The system can make CPUID fault (where the processor supports it): the
// start-up probe then ends at its first instruction, and the process lives.
TEST(RealProcessor, ProbeSurvivesCpuidMadeToFault) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr int kArchSetCpuid = 0x1012;
    if (syscall(SYS_arch_prctl, kArchSetCpuid, 0) != 0) _exit(77);
    GetCPUInfo();
    GetVantorTarget();
    _exit(CPU.Vendor == cvUnknown && VantorTarget == vtRTLReplacement ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this system cannot make CPUID fault";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
