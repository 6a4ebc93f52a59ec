// Counting logical processors, cores and packages on recorded processors.
// The probe threads are real: each is bound to its processor, and the fake
// answers leaf 1 with the APIC ID recorded for the processor it runs on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "fake_processor.h"
#include "identification_fixture.h"
#include "platform/os_error.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/processor_set.h"

namespace {

using testsupport::mayRunOnFirst;

class Counting : public ::testing::Test {
 protected:
  // Leaf-1 calls beyond the counting routine's own one come from probe threads.
  int probeThreads(int ownCalls = 1) const { return fake.calls(1) - ownCalls; }

  FakeProcessor fake;
  sysinfo::ScopedProcessor scoped{fake};
};

void expectCount(const TCpuCount& c, std::uint32_t log, std::uint32_t logPerCore,
                 std::uint32_t corePerPhys) {
  EXPECT_EQ(c.Log, log);
  EXPECT_EQ(c.LogPerCore, logPerCore);
  EXPECT_EQ(c.CorePerPhys, corePerPhys);
}

TEST_F(Counting, WithoutHttNothingIsProbed) {
  fake.logicalProcessors = 2;
  fake.vendor("GenuineIntel", 2).leaf1(0xF29, kPentium4Edx, 0, 0x00020000);
  TCpuCount c;
  CountCPUsIntel(c);
  expectCount(c, 2, 1, 1);
  CountCPUsAMD(c);
  expectCount(c, 2, 1, 1);
  EXPECT_EQ(fake.calls(1), 2);  // one each, no threads
}

TEST_F(Counting, IntelLeafFourGivesCoresEvenWithoutHtt) {
  fake.logicalProcessors = 2;
  fake.vendor("GenuineIntel", 4).leaf1(0x6F6, kPentium4Edx).answer(4, {1u << 26, 0, 0, 0});
  TCpuCount c;
  CountCPUsIntel(c);
  expectCount(c, 2, 1, 2);
}

TEST_F(Counting, IntelTwoCoresOneThreadEach) {
  fake.logicalProcessors = 2;
  fake.vendor("GenuineIntel", 4)
      .leaf1(0x6F6, kPentium4Edx | kHTT, 0, 0x00020000)
      .answer(4, {1u << 26, 0, 0, 0});
  TCpuCount c;
  CountCPUsIntel(c);
  expectCount(c, 2, 1, 2);
  EXPECT_EQ(probeThreads(), 0);
}

TEST_F(Counting, IntelHyperThreadingDecidedByApicIds) {
  if (!mayRunOnFirst(2)) GTEST_SKIP() << "needs logical processors 0 and 1";
  struct Case {
    std::vector<std::uint32_t> apicIds;
    std::uint32_t logPerCore;
  };
  // APIC IDs 0 and 2: two packages whose second logical processors are off.
  for (const Case& k : {Case{{0, 1}, 2}, Case{{0, 2}, 1}}) {
    FakeProcessor p;
    p.logicalProcessors = 2;
    p.apicIdOnProcessor = k.apicIds;
    p.vendor("GenuineIntel", 2).leaf1(0xF29, kPentium4Edx | kHTT, 0, 0x00020000);
    sysinfo::ScopedProcessor scoped(p);
    TCpuCount c;
    CountCPUsIntel(c);
    expectCount(c, 2, k.logPerCore, 1);
    EXPECT_EQ(p.calls(1), 3);  // the routine's own and one per probe thread
  }
}

TEST_F(Counting, ZeroLogicalPerPackageWithHtt) {
  fake.logicalProcessors = 2;
  fake.vendor("AuthenticAMD", 1)
      .leaf1(0xF48, kPentium4Edx | kHTT, 0, 0)
      .maxExtendedLeaf(0x80000008)
      .answer(0x80000008, {0, 0, 1, 0});
  TCpuCount c;
  CountCPUsIntel(c);
  expectCount(c, 2, 1, 1);
  CountCPUsAMD(c);  // stops before leaf 0x80000008
  expectCount(c, 2, 1, 1);
  EXPECT_EQ(fake.calls(0x80000008), 0);
}

TEST_F(Counting, AmdCoresFromLeaf80000008) {
  struct Case {
    std::uint32_t logPerPhys, coresMinusOne, maxExtended;
    std::uint32_t logPerCore, corePerPhys;
  };
  const Case cases[] = {
      {1, 1, 0x80000008, 1, 2},  // 1 div 2 is 0, counted as 1
      {2, 1, 0x80000008, 1, 2},
      {2, 1, 0x80000007, 1, 1},  // no leaf 0x80000008
      // This machine's kind: a 15-core EPYC guest that rounds to 16.
      {16, 14, 0x80000021, 1, 15},
  };
  for (const Case& k : cases) {
    FakeProcessor p;
    p.logicalProcessors = 15;
    p.vendor("AuthenticAMD", 1)
        .leaf1(0xB00F21, kPentium4Edx | kHTT, 0, k.logPerPhys << 16)
        .maxExtendedLeaf(k.maxExtended)
        .answer(0x80000008, {0, 0, k.coresMinusOne, 0});
    sysinfo::ScopedProcessor scoped(p);
    TCpuCount c;
    CountCPUsAMD(c);
    expectCount(c, 15, k.logPerCore, k.corePerPhys);
    EXPECT_EQ(p.calls(1), 1);
  }
}

TEST_F(Counting, AmdSmtConfirmedByApicIds) {
  if (!mayRunOnFirst(2)) GTEST_SKIP() << "needs logical processors 0 and 1";
  fake.logicalProcessors = 2;
  fake.apicIdOnProcessor = {0, 1};
  fake.vendor("AuthenticAMD", 1)
      .leaf1(0x800F11, kPentium4Edx | kHTT, 0, 0x00020000)
      .maxExtendedLeaf(0x80000008)
      .answer(0x80000008, {0, 0, 0, 0});
  TCpuCount c;
  CountCPUsAMD(c);
  expectCount(c, 2, 2, 1);
  EXPECT_EQ(probeThreads(), 2);
}

TEST_F(Counting, OneLogicalProcessorOneProbeThread) {
  if (!mayRunOnFirst(1)) GTEST_SKIP() << "needs logical processor 0";
  for (std::uint32_t apicId : {0u, 1u}) {
    FakeProcessor p;
    p.logicalProcessors = 1;
    p.apicIdOnProcessor = {apicId};
    p.vendor("GenuineIntel", 2).leaf1(0xF29, kPentium4Edx | kHTT, 0, 0x00020000);
    sysinfo::ScopedProcessor scoped(p);
    TCpuCount c;
    CountCPUsIntel(c);
    EXPECT_EQ(p.calls(1), 2);
    expectCount(c, 1, apicId == 1 ? 2 : 1, 1);
  }
}

TEST_F(Counting, ProcessorOutsideTheAllowedSetRaises) {
  // Far more logical processors than any machine here has online.
  try {
    CheckHTEnabled({4000, 2, 1});
    FAIL() << "no exception";
  } catch (const platform::OsError& e) {
    EXPECT_NE(e.code(), 0);
    EXPECT_EQ(std::string(e.what()).rfind("System Error.  Code: ", 0), 0u) << e.what();
  }
}

TEST_F(Counting, ProbeThatOutlivesTheWaitRaisesAndLeavesNothingDangling) {
  if (!mayRunOnFirst(1)) GTEST_SKIP() << "needs logical processor 0";
  // The probe on processor 0 is held up past the 1000 ms wait.
  struct SlowProbe : FakeProcessor {
    sysinfo::CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t) override {
      if (leaf == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1300));
      return {0, 0x01000000, 0, 0};
    }
  };
  SlowProbe slow;
  {
    sysinfo::ScopedProcessor scoped(slow);
    try {
      CheckHTEnabled({1, 2, 1});
      FAIL() << "no exception";
    } catch (const platform::OsError& e) {
      EXPECT_EQ(e.code(), platform::waitTimedOutCode());
    }
    // The thread is still running and writes its slot after CheckHTEnabled
    // has returned; the address sanitizer build would catch a freed slot.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
}

}  // namespace
