// Counting logical processors, cores and packages on recorded processors.
// The probe threads are real: each is bound to its processor, and the fake
// answers leaf 1 with the APIC ID recorded for the processor it runs on.
#include <gtest/gtest.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "fake_processor.h"
#include "identification_fixture.h"
#include "platform/os_error.h"
#include "platform/threads.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/processor_set.h"

namespace {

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
  if (!mayRunOnAtLeast(2)) GTEST_SKIP() << "needs two logical processors";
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
  if (!mayRunOnAtLeast(2)) GTEST_SKIP() << "needs two logical processors";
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

#if defined(__linux__)
// Restricts the calling thread (and so the threads it starts) to some
// processors for the lifetime of this object.
class AffinityLimit {
 public:
  explicit AffinityLimit(const std::vector<unsigned>& processors) {
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t limit;
    CPU_ZERO(&limit);
    for (unsigned p : processors) CPU_SET(p, &limit);
    ok_ = sched_setaffinity(0, sizeof limit, &limit) == 0;
  }
  ~AffinityLimit() { sched_setaffinity(0, sizeof saved_, &saved_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t saved_;
  bool ok_ = false;
};

TEST_F(Counting, ProbesRunOnTheProcessorsThisProcessMayUse) {
  // The processors allowed are the second and later ones: thread 0 must not
  // go to processor number 0 (nor thread I to number I).
  std::vector<unsigned> allowed = platform::allowedLogicalProcessors();
  if (allowed.size() < 3 || allowed.back() >= CPU_SETSIZE) GTEST_SKIP() << "needs three processors";
  allowed.erase(allowed.begin());
  AffinityLimit limit(allowed);
  ASSERT_TRUE(limit.ok());
  FakeProcessor p;
  p.apicIdOnProcessor = {0, 1};
  sysinfo::ScopedProcessor scoped(p);
  EXPECT_TRUE(CheckHTEnabled({2, 2, 1}));
  std::vector<unsigned> probed = p.probedOn();
  std::sort(probed.begin(), probed.end());
  EXPECT_EQ(probed, (std::vector<unsigned>{allowed[0], allowed[1]}));
}

#endif

TEST_F(Counting, FewerProcessorsAllowedThanCountedProbesTheAllowedOnes) {
  // A count far beyond what may run here: a container given some of the
  // machine's processors, or numbers with holes. Each allowed processor is
  // probed once and the claim is decided by what they answer.
  const std::size_t allowed = platform::allowedLogicalProcessors().size();
  for (bool oddId : {false, true}) {
    FakeProcessor p;
    p.apicIdOnProcessor.assign(allowed, 2);
    p.apicIdOnProcessor.back() = oddId ? 3 : 2;
    sysinfo::ScopedProcessor scoped(p);
    EXPECT_EQ(CheckHTEnabled({4000, 2, 1}), oddId);
    EXPECT_EQ(p.probedOn().size(), allowed);
  }
  // And so through the counting that starts them.
  fake.logicalProcessors = 4000;
  fake.apicIdOnProcessor = {0, 1};
  fake.vendor("GenuineIntel", 2).leaf1(0xF29, kPentium4Edx | kHTT, 0, 0x00020000);
  TCpuCount c;
  EXPECT_NO_THROW(CountCPUsIntel(c));
  expectCount(c, 4000, allowed >= 2 ? 2 : 1, 1);
}

TEST_F(Counting, ProbeThatOutlivesTheWaitRaisesAndLeavesNothingDangling) {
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
