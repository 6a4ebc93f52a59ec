// Probing and classification, replayed on recorded processors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "identification_fixture.h"
#include "platform/x87_control.h"
#include "sysinfo/VantorCPUID.h"

namespace {

using Identification = IdentificationTest;

// Replays recorded CPUID answers through a FakeProcessor and checks what identification makes of
// them. A test records the vendor, the signature and the feature bits, installs the fake through a
// ScopedProcessor or the fixture, then calls GetCPUInfo and, where the target matters,
// GetVantorTarget after it. Both leave their findings in globals, CPU and VantorTarget, so every
// case has to probe again before it reads them. The later tests make the probe fail part-way and
// check that the earlier findings survive.
TEST_F(Identification, VendorFromIdentificationString) {
  struct Case {
    const char* id;
    TVendor vendor;
    const char* name;
  };
  const Case cases[] = {
      {"AuthenticAMD", cvAMD, "AMD"},          {"CentaurHauls", cvCentaur, "Centaur (VIA)"},
      {"CyrixInstead", cvCyrix, "Cyrix"},      {"GenuineIntel", cvIntel, "Intel"},
      {"GenuineTMx86", cvTransmeta, "Transmeta"}, {"NexGenDriven", cvNexGen, "NexGen"},
      {"RiseRiseRise", cvRise, "Rise"},        {"UMC UMC UMC ", cvUMC, "UMC"},
      {"Geode by NSC", cvNSC, "National Semiconductor"}, {"SiS SiS SiS ", cvSiS, "SiS"},
      {"UMC UMC UMC", cvUnknown, "Unknown"},  // the trailing blank belongs to the string
      {"genuineintel", cvUnknown, "Unknown"},  {"", cvUnknown, "Unknown"},
  };
  for (const Case& c : cases) {
    // A new fake per case keeps recorded answers and call counts from running over into the next
    // one.
    FakeProcessor fresh;
    fresh.vendor(c.id, 1).leaf1(0x6D6, kPentium4Edx);
    // Declared after the fake, so it is destroyed first and the previous processor is back before
    // the fake goes away.
    sysinfo::ScopedProcessor scoped(fresh);
    GetCPUInfo();
    EXPECT_EQ(CPU.Vendor, c.vendor) << c.id;
    // The name is looked up by the enumerator's value, so this also fails when VendorStr and
    // TVendor get out of step.
    EXPECT_STREQ(VendorStr[CPU.Vendor], c.name) << c.id;
    // Features are read whatever the vendor.
    EXPECT_TRUE(CPU.InstructionSupport.contains(isSSE2)) << c.id;
  }
}

TEST_F(Identification, OnlyLeafZeroGivesVendorAlone) {
  // The second argument is the highest basic leaf. With 0 the answer for leaf 1 is recorded but
  // must not be asked for, which the call count below confirms.
  fake.vendor("GenuineIntel", 0).leaf1(0x6D6, kPentium4Edx);
  probe();
  EXPECT_EQ(CPU.Vendor, cvIntel);
  EXPECT_EQ(CPU.Signature, 0u);
  EXPECT_EQ(CPU.InstructionSupport.bits(), 0u);
  EXPECT_EQ(VantorTarget, vtRTLReplacement);
  EXPECT_EQ(fake.calls(1), 0);
}

TEST_F(Identification, WithoutCpuidOnlyTheFpuIsProbed) {
  for (bool fpu : {true, false}) {
    FakeProcessor fresh;
    fresh.hasCpuid = false;
    fresh.hasFpu = fpu;
    // A full set of answers is recorded even though hasCpuid is false. An unknown vendor and no
    // call of leaf 0 then show that the flag is checked before the first query.
    fresh.vendor("GenuineIntel", 1).leaf1(0x6D6, kPentium4Edx);
    sysinfo::ScopedProcessor scoped(fresh);
    GetCPUInfo();
    GetVantorTarget();
    EXPECT_EQ(CPU.Vendor, cvUnknown);
    EXPECT_EQ(CPU.InstructionSupport, fpu ? TInstructionSupport{isFPU} : TInstructionSupport{});
    EXPECT_EQ(VantorTarget, vtRTLReplacement);
    EXPECT_EQ(fresh.calls(0), 0);
  }
}

TEST_F(Identification, FeatureBitsBecomeInstructionSupport) {
  // Every bit of EDX and ECX in leaf 1 is set, and signature 0x6F6 is late enough for the SEP bit
  // to count. The extended leaf adds only the four bits that are read from it: 29, 22, 30 and 31.
  fake.vendor("GenuineIntel", 1)
      .leaf1(0x6F6, 0xFFFFFFFF, 0xFFFFFFFF)
      .maxExtendedLeaf(0x80000001)
      .answer(0x80000001, {0, 0, 0, (1u << 29) | (1u << 22) | (1u << 30) | (1u << 31)});
  probe();
  const TInstructionSupport all{isFPU,     isTSC,  isCX8, isSEP,   isCMOV,    isMMX,
                                isFXSR,    isSSE,  isSSE2, isSSE3, isMONITOR, isCX16,
                                isX64,     isExMMX, isEx3DNow, is3DNow};
  EXPECT_EQ(CPU.InstructionSupport, all);
  // The sixteen members occupy bits 0 to 15, so the full set is 0xFFFF. A member added to the
  // enumeration changes what this test has to list.
  EXPECT_EQ(CPU.InstructionSupport.bits(), 0xFFFF);

  // MONITOR counts for Intel only; the extended bits for every vendor.
  FakeProcessor amd;
  // Leaf 1 is the same as above, so a missing isMONITOR can only come from the vendor. Of the
  // extended bits just 31 is given: is3DNow must appear, while isX64, which needs bit 29, must
  // not.
  amd.vendor("AuthenticAMD", 1).leaf1(0x6F6, 0xFFFFFFFF, 0xFFFFFFFF).maxExtendedLeaf(0x80000001)
      .answer(0x80000001, {0, 0, 0, 1u << 31});
  sysinfo::ScopedProcessor scoped(amd);
  GetCPUInfo();
  EXPECT_FALSE(CPU.InstructionSupport.contains(isMONITOR));
  EXPECT_TRUE(CPU.InstructionSupport.contains(is3DNow));
  EXPECT_FALSE(CPU.InstructionSupport.contains(isX64));
}

TEST_F(Identification, SepBitTrustedFromSignature0x633OnIntel) {
  struct Case {
    const char* id;
    std::uint32_t signature;
    bool sep;
  };
  // For Intel the signature is masked before it is compared with 0x633. 0x4632 is larger than
  // 0x633 as a plain number, but without bit 14 it is 0x632 and the SEP bit is dropped. Other
  // vendors' SEP bit is taken as it stands, so AMD with 0x632 has it.
  const Case cases[] = {
      {"GenuineIntel", 0x632, false}, {"GenuineIntel", 0x633, true},
      {"GenuineIntel", 0xF0000632, false},  // bits 28-31 are not part of the comparison
      {"GenuineIntel", 0x4632, false},      // nor bits 14-15
      {"AuthenticAMD", 0x632, true},        {"CyrixInstead", 0x520, true},
  };
  for (const Case& c : cases) {
    FakeProcessor fresh;
    fresh.vendor(c.id, 1).leaf1(c.signature, kSEP);
    sysinfo::ScopedProcessor scoped(fresh);
    GetCPUInfo();
    EXPECT_EQ(CPU.InstructionSupport.contains(isSEP), c.sep) << c.id << " " << std::hex << c.signature;
  }
}

TEST_F(Identification, FamilyAndModelDecideTheTarget) {
  struct Case {
    const char* id;
    std::uint32_t signature, edx, ecx;
    int effFamily, effModel;
    const char* target;
  };
  // SSE without SSE2. Taking away one feature at a time steps the family 6 rows down: with SSE the
  // target is Blended_SSE, without it Blended_MMX, without MMX Blended_IA32. The family 5 row has
  // MMX but no CMOV and ends at RTLReplacement, so CMOV is needed for any of the three.
  const std::uint32_t sse = kFPU | kCMOV | kMMX | kSSE;
  // Family is bits 8-11 and model bits 4-7. In family 15 the extended family is added and the
  // extended model goes above the model: 0x20F32 gives 2 * 16 + 3 = 35, and 0x100F22 gives family
  // 15 + 1 = 16. In family 6 they are left out, so 0x106A5 stays model 10. For AMD models 35 and
  // 43 the dual-core target also depends on SSE3: 0x20FB1 is AMD_64X2 with it and AMD_64 without.
  const Case cases[] = {
      {"GenuineIntel", 0x6D6, kPentium4Edx, 0, 6, 13, "Dothan"},
      {"GenuineIntel", 0x6E8, kPentium4Edx, kSSE3, 6, 14, "Yonah"},
      {"GenuineIntel", 0x695, kPentium4Edx, 0, 6, 9, "Blended_SSE2"},
      // Base models 13 and 14 with an extended model are later cores, not
      // the Pentium M and the Core Duo: Skylake, Coffee Lake, Broadwell,
      // Sandy Bridge-EP, Lynnfield.
      {"GenuineIntel", 0x506E3, kPentium4Edx, kSSE3, 6, 14, "Blended_SSE2"},
      {"GenuineIntel", 0x906EA, kPentium4Edx, kSSE3, 6, 14, "Blended_SSE2"},
      {"GenuineIntel", 0x306D4, kPentium4Edx, kSSE3, 6, 13, "Blended_SSE2"},
      {"GenuineIntel", 0x206D7, kPentium4Edx, kSSE3, 6, 13, "Blended_SSE2"},
      {"GenuineIntel", 0x106E5, kPentium4Edx, kSSE3, 6, 14, "Blended_SSE2"},
      // Stepping, type and extended family do not hide a Core Duo.
      {"GenuineIntel", 0x0FF036EC, kPentium4Edx, kSSE3, 6, 14, "Yonah"},
      // A Xeon of model 0xA7 (Rocket Lake) keeps its base model 7.
      {"GenuineIntel", 0xA0671, kPentium4Edx, kSSE3, 6, 7, "Blended_SSE2"},
      // Extended fields count only for family 15.
      {"GenuineIntel", 0x106A5, kPentium4Edx, 0, 6, 10, "Blended_SSE2"},
      {"GenuineIntel", 0xF07, kPentium4Edx, 0, 15, 0, "Northwood"},
      {"GenuineIntel", 0xF12, kPentium4Edx, 0, 15, 1, "Northwood"},
      {"GenuineIntel", 0xF29, kPentium4Edx, 0, 15, 2, "Northwood"},
      {"GenuineIntel", 0xF34, kPentium4Edx, kSSE3, 15, 3, "Blended_SSE2"},
      {"GenuineIntel", 0xF41, kPentium4Edx, kSSE3, 15, 4, "Blended_SSE2"},
      {"GenuineIntel", 0xF51, kPentium4Edx, kSSE3, 15, 5, "Blended_SSE2"},
      {"GenuineIntel", 0xF65, kPentium4Edx, kSSE3, 15, 6, "Presler"},
      {"GenuineIntel", 0x10F22, kPentium4Edx, 0, 15, 18, "Blended_SSE2"},
      {"GenuineIntel", 0x672, sse, 0, 6, 7, "Blended_SSE"},
      {"GenuineIntel", 0x652, kFPU | kCMOV | kMMX, 0, 6, 5, "Blended_MMX"},
      {"GenuineIntel", 0x619, kFPU | kCMOV, 0, 6, 1, "Blended_IA32"},
      {"GenuineIntel", 0x543, kFPU | kMMX, 0, 5, 4, "RTLReplacement"},
      {"AuthenticAMD", 0x20F32, kPentium4Edx, kSSE3, 15, 35, "AMD_64X2"},
      {"AuthenticAMD", 0x20FB1, kPentium4Edx, kSSE3, 15, 43, "AMD_64X2"},
      {"AuthenticAMD", 0x20FB1, kPentium4Edx, 0, 15, 43, "AMD_64"},
      {"AuthenticAMD", 0xF48, kPentium4Edx, kSSE3, 15, 4, "AMD_64"},
      // Even an AMD family 15 without SSE2 is an AMD_64 target.
      {"AuthenticAMD", 0xF48, kFPU, 0, 15, 4, "AMD_64"},
      {"AuthenticAMD", 0x100F22, kPentium4Edx, kSSE3, 16, 2, "Blended_SSE2"},
      {"AuthenticAMD", 0x6A0, sse, 0, 6, 10, "Blended_SSE"},
      {"CentaurHauls", 0x6D0, kPentium4Edx, 0, 6, 13, "Blended_SSE2"},
  };
  for (const Case& c : cases) {
    FakeProcessor fresh;
    fresh.vendor(c.id, 1).leaf1(c.signature, c.edx, c.ecx);
    sysinfo::ScopedProcessor scoped(fresh);
    GetCPUInfo();
    GetVantorTarget();
    // The trace prints the signature in decimal, so a failure for 0x6D6 shows as 1750.
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.signature));
    EXPECT_EQ(CPU.EffFamily, c.effFamily);
    EXPECT_EQ(CPU.EffModel, c.effModel);
    // EffModelBasic never takes in the extended model: for 0x20F32 it is 3 while EffModel is 35.
    EXPECT_EQ(CPU.EffModelBasic, (c.signature >> 4) & 0xF);
    EXPECT_STREQ(VantorTargetStr[VantorTarget], c.target);
  }
}

// The four cache sizes in KB as one value, so that a case compares them together and a failure
// prints all of them through the stream operator.
struct Caches {
  int code, data, l2, l3;
  friend bool operator==(const Caches&, const Caches&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Caches& c) {
    return os << "code " << c.code << " data " << c.data << " L2 " << c.l2 << " L3 " << c.l3;
  }
};

// Copies the sizes out of the global CPU, so it has to be called after GetCPUInfo and before the
// next probe.
Caches caches() { return {CPU.CodeL1CacheSize, CPU.DataL1CacheSize, CPU.L2CacheSize, CPU.L3CacheSize}; }

TEST_F(Identification, LeafTwoDescriptors) {
  struct Case {
    const char* what;
    const char* id;
    // One entry per query of leaf 2, in the order the fake returns them. The low byte of the first
    // EAX is the number of queries and not a descriptor.
    std::vector<sysinfo::CpuidRegisters> leaf2;
    Caches expected;
  };
  // Descriptors are read from the low byte up, and their order matters. 0x40432201 gives 0x22 (L3
  // 512), 0x43 (L2 512), then 0x40, which clears the L3 because an L2 is known by then. 0x43402201
  // holds the same bytes, but 0x40 comes before 0x43 and the L3 stays 512. In 0x00454101 the byte
  // 0x45 follows 0x41, so L2 ends at 2048.
  const Case cases[] = {
      // A Pentium 4 Northwood: 0x66 data 8, 0x40 before any L2, 0x70 trace 12K, 0x7B L2 512.
      {"Northwood", "GenuineIntel", {{0x665B5001, 0, 0, 0x007B7040}}, {12, 8, 512, 0}},
      {"0x40 after an L2 clears the L3", "GenuineIntel", {{0x40432201, 0, 0, 0}}, {0, 0, 512, 0}},
      {"0x40 before any L2 changes nothing", "GenuineIntel", {{0x43402201, 0, 0, 0}},
       {0, 0, 512, 512}},
      {"later descriptor wins", "GenuineIntel", {{0x00454101, 0, 0, 0}}, {0, 0, 2048, 0}},
      {"bit 31 set still counts", "GenuineIntel", {{0x00000001, 0x80000045, 0x8000002C, 0x80000030}},
       {32, 32, 2048, 0}},
      {"query count 0 sets nothing", "GenuineIntel", {{0x00004300, 0, 0, 0}}, {0, 0, 0, 0}},
      {"query count 2 scans both results", "GenuineIntel",
       {{0x00002C02, 0, 0, 0}, {0x00003002, 0, 0, 0}}, {32, 32, 0, 0}},
      {"Intel meanings of 0x70 and 0x80", "GenuineIntel", {{0x00807001, 0, 0, 0}}, {12, 0, 0, 0}},
      {"Cyrix meanings of 0x70 and 0x80", "CyrixInstead", {{0x00807001, 0, 0, 0}}, {8, 8, 0, 0}},
      {"NSC like Cyrix", "Geode by NSC", {{0x00708001, 0, 0, 0}}, {8, 8, 0, 0}},
      {"unknown bytes ignored", "GenuineIntel", {{0xFFB05101, 0x01020304, 0, 0}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    FakeProcessor fresh;
    fresh.vendor(c.id, 2).leaf1(0xF29, kPentium4Edx);
    for (const auto& r : c.leaf2) fresh.answer(2, r);
    sysinfo::ScopedProcessor scoped(fresh);
    GetCPUInfo();
    EXPECT_EQ(caches(), c.expected) << c.what;
    const int queryCount = c.leaf2.front().eax & 0xFF;
    // The first query is needed to learn the count, so a count of 0 still costs one call. A count
    // of 2 means two calls in total, not two more.
    EXPECT_EQ(fresh.calls(2), queryCount == 0 ? 1 : queryCount) << c.what;
  }
}

TEST_F(Identification, ExtendedCacheLeavesOverrideTheDescriptors) {
  struct Case {
    const char* what;
    const char* id;
    std::uint32_t signature;
    // ECX and EDX of leaf 0x80000005 hold an L1 size in their top 8 bits: 0x40020140 is 0x40, or
    // 64 KB. ECX of leaf 0x80000006 normally holds the L2 size in its top 16 bits: 0x01004220 is
    // 0x100, or 256 KB. For the VIA signatures 0x670 and 0x681 only the top 8 bits count, so
    // 0x40000000 is 64 and not 16384.
    std::uint32_t l5ecx, l5edx, l6ecx;
    Caches expected;
  };
  // Leaf 2 of every case says code 32, data 32, L2 2048.
  const Case cases[] = {
      {"AMD takes both leaves", "AuthenticAMD", 0x642, 0x40020140, 0x40020140, 0x01004220,
       {64, 64, 256, 0}},
      {"Duron A0 misreports its L2", "AuthenticAMD", 0x630, 0x40020140, 0x40020140, 0x00014220,
       {64, 64, 64, 0}},
      // Bits above the low 12 differ and the L2 field says 1 KB: only the
      // Duron rule gives 64.
      {"Duron rule looks at the low 12 bits", "AuthenticAMD", 0x3F630, 0x40020140, 0x40020140,
       0x00014220, {64, 64, 64, 0}},
      {"no Duron rule for another signature", "AuthenticAMD", 0x631, 0x40020140, 0x40020140,
       0x00014220, {64, 64, 1, 0}},
      {"Intel keeps the descriptor L1", "GenuineIntel", 0x6D6, 0x40020140, 0x40020140, 0x04008040,
       {32, 32, 1024, 0}},
      {"Cyrix keeps the descriptor L1", "CyrixInstead", 0x600, 0x10000000, 0x10000000, 0x01000000,
       {32, 32, 256, 0}},
      {"VIA C3 Samuel 2", "CentaurHauls", 0x670, 0x40000000, 0x40000000, 0x40000000,
       {64, 64, 64, 0}},
      {"VIA C3 Ezra", "CentaurHauls", 0x681, 0x40000000, 0x40000000, 0x40000000, {64, 64, 64, 0}},
      {"later VIA", "CentaurHauls", 0x691, 0x40000000, 0x40000000, 0x00404000, {64, 64, 64, 0}},
  };
  for (const Case& c : cases) {
    FakeProcessor fresh;
    // With 2 as the highest leaf the descriptors are read as well, so each expected size shows
    // which source won: 32 or 2048 came from leaf 2, other values from the extended leaves or the
    // Duron rule.
    fresh.vendor(c.id, 2)
        .leaf1(c.signature, kPentium4Edx)
        .answer(2, {0x00453001, 0x0000002C, 0, 0})
        .maxExtendedLeaf(0x80000006)
        .answer(0x80000005, {0, 0, c.l5ecx, c.l5edx})
        .answer(0x80000006, {0, 0, c.l6ecx, 0});
    sysinfo::ScopedProcessor scoped(fresh);
    GetCPUInfo();
    EXPECT_EQ(caches(), c.expected) << c.what;
  }
}

TEST_F(Identification, SystemWithoutXmmStateLosesTheSseMembers) {
  fake.sseFaults = true;
  // SSE, SSE2 and SSE3 are all reported by CPUID here, so their absence below can come only from
  // the faulting trial instruction.
  fake.vendor("GenuineIntel", 1).leaf1(0xF29, kPentium4Edx, kSSE3);
  probe();
  EXPECT_EQ(fake.sseExecutions(), 1);
  EXPECT_FALSE(CPU.InstructionSupport.contains(isSSE));
  EXPECT_FALSE(CPU.InstructionSupport.contains(isSSE2));
  EXPECT_FALSE(CPU.InstructionSupport.contains(isSSE3));
  EXPECT_TRUE(CPU.InstructionSupport.contains(isMMX));
  // Family 15 model 2 of Intel is Northwood whatever the support; a Pentium
  // III-class part falls back to the MMX target.
  EXPECT_STREQ(VantorTargetStr[VantorTarget], "Northwood");
  // Recovering from the fault must also leave the x87 control word at the process value, since
  // later floating point code runs under it.
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);

  FakeProcessor p3;
  p3.sseFaults = true;
  // Family 6 model 8 with SSE would be Blended_SSE, like 0x672 in the table above. Once the fault
  // removes SSE, CMOV and MMX are what is left.
  p3.vendor("GenuineIntel", 1).leaf1(0x683, kFPU | kCMOV | kMMX | kSSE);
  sysinfo::ScopedProcessor scoped(p3);
  GetCPUInfo();
  GetVantorTarget();
  EXPECT_STREQ(VantorTargetStr[VantorTarget], "Blended_MMX");
}

TEST_F(Identification, SseProbeRunsOnlyWithSse) {
  fake.vendor("GenuineIntel", 1).leaf1(0x652, kFPU | kCMOV | kMMX);
  probe();
  // The trial instruction depends on the reported SSE bit: it must not run at all without the bit,
  // and runs exactly once with it.
  EXPECT_EQ(fake.sseExecutions(), 0);

  FakeProcessor withSse;
  withSse.vendor("GenuineIntel", 1).leaf1(0x6D6, kPentium4Edx);
  sysinfo::ScopedProcessor scoped(withSse);
  GetCPUInfo();
  EXPECT_EQ(withSse.sseExecutions(), 1);
  EXPECT_TRUE(CPU.InstructionSupport.contains(isSSE2));
}

// A probe that fails part-way keeps what was found before it.
class FailingExtendedLeaves : public FakeProcessor {
 public:
  // Leaves from 0x80000000 up throw and the basic ones answer as usual, so the probe breaks off
  // after vendor, features and descriptors have been stored.
  sysinfo::CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subLeaf) override {
    if (leaf >= 0x80000000) throw std::runtime_error("no extended leaves");
    return FakeProcessor::cpuid(leaf, subLeaf);
  }
};

// CPUID made to fault by the system (arch_prctl ARCH_SET_CPUID) raises a
// general-protection fault, which a privileged instruction raises as well.
class FaultingExtendedLeaves : public FakeProcessor {
 public:
  sysinfo::CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subLeaf) override {
    // Outside kernel mode hlt cannot halt and faults instead. The failure thus arrives as a signal
    // and not as a C++ exception, and the probe has to recover from it by another way than a catch
    // block.
    if (leaf >= 0x80000000) asm volatile("hlt");
    return FakeProcessor::cpuid(leaf, subLeaf);
  }
};

TEST_F(Identification, FaultingProbeKeepsEarlierFindings) {
  FaultingExtendedLeaves faulting;
  // Descriptor 0x44 stands for an L2 of 1024 KB, read before the first extended leaf faults. No
  // SSE3 is given, yet the target is still Yonah, because signature 0x6E8 decides it.
  faulting.vendor("GenuineIntel", 2).leaf1(0x6E8, kPentium4Edx).answer(2, {0x00004401, 0, 0, 0});
  sysinfo::ScopedProcessor scoped(faulting);
  GetCPUInfo();
  GetVantorTarget();
  EXPECT_EQ(CPU.Vendor, cvIntel);
  EXPECT_EQ(CPU.L2CacheSize, 1024);
  EXPECT_TRUE(CPU.InstructionSupport.contains(isSSE2));
  EXPECT_FALSE(CPU.InstructionSupport.contains(isX64));
  EXPECT_STREQ(VantorTargetStr[VantorTarget], "Yonah");
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

TEST(ProcessorScope, PutsBackTheProcessorInstalledBeforeIt) {
  sysinfo::Processor& machine = sysinfo::currentProcessor();
  // Both fakes are declared outside the scopes that install them, so neither is destroyed while it
  // is the current processor.
  FakeProcessor outer, inner;
  {
    sysinfo::ScopedProcessor outerScope(outer);
    {
      sysinfo::ScopedProcessor innerScope(inner);
      EXPECT_EQ(&sysinfo::currentProcessor(), &inner);
    }
    EXPECT_EQ(&sysinfo::currentProcessor(), &outer);
  }
  EXPECT_EQ(&sysinfo::currentProcessor(), &machine);
  // installProcessor hands back what it replaced; null is the machine.
  EXPECT_EQ(sysinfo::installProcessor(&outer), &machine);
  // Passing null is also the clean-up: without it the local fake would stay installed after the
  // test has destroyed it.
  EXPECT_EQ(sysinfo::installProcessor(nullptr), &outer);
  EXPECT_EQ(&sysinfo::currentProcessor(), &machine);
}

TEST_F(Identification, FailingProbeKeepsEarlierFindings) {
  FailingExtendedLeaves failing;
  failing.vendor("GenuineIntel", 2).leaf1(0x6D6, kPentium4Edx).answer(2, {0x00004301, 0, 0, 0});
  sysinfo::ScopedProcessor scoped(failing);
  // The exception must not leave GetCPUInfo. The L2 of 512 KB comes from descriptor 0x43, read
  // before the throw.
  GetCPUInfo();
  GetVantorTarget();
  EXPECT_EQ(CPU.Vendor, cvIntel);
  EXPECT_EQ(CPU.L2CacheSize, 512);
  EXPECT_TRUE(CPU.InstructionSupport.contains(isSSE2));
  EXPECT_STREQ(VantorTargetStr[VantorTarget], "Dothan");
}

}  // namespace
