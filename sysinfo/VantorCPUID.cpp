// Probing order, leaf by leaf:
//   1. no CPUID: only the FPU probe, nothing else is knowable;
//   2. leaf 0: vendor; leaf 1: signature and feature bits; leaf 2: cache
//      descriptors;
//   3. the extended leaves: AMD-style features, then the SSE save check, then
//      the extended cache leaves, whose sizes win over the descriptors.
// Every instruction goes through the installed processor (sysinfo/processor.h).
#include "sysinfo/VantorCPUID.h"

#include <cstring>
#include <string>

#include "platform/fault_guard.h"
#include "sysinfo/processor.h"
#include "sysinfo/register_text.h"

TCPU CPU;
TVantorTarget VantorTarget;

const std::array<TVendorStr, kVendorCount> VendorStr = {
    "Unknown", "AMD",       "Centaur (VIA)", "Cyrix", "Intel", "Transmeta",
    "NexGen",  "Rise",      "UMC",           "National Semiconductor", "SiS"};

const std::array<const char*, kVantorTargetCount> VantorTargetStr = {
    "RTLReplacement", "Blended_IA32", "Blended_MMX", "Blended_SSE", "Blended_SSE2", "Dothan",
    "Yonah",          "Northwood",    "Presler",     "AMD_64",      "AMD_64X2"};

namespace {

// What each vendor's processors answer in leaf 0 (EBX, EDX, ECX).
const std::array<const char*, kVendorCount> VendorIDString = {
    "",             "AuthenticAMD", "CentaurHauls", "CyrixInstead", "GenuineIntel", "GenuineTMx86",
    "NexGenDriven", "RiseRiseRise", "UMC UMC UMC ", "Geode by NSC", "SiS SiS SiS "};

void GetCPUID(std::uint32_t Param, TRegisters& Registers) {
  sysinfo::CpuidRegisters r = sysinfo::currentProcessor().cpuid(Param, 0);
  Registers = {r.eax, r.ebx, r.ecx, r.edx};
}

TConfigDescriptor asDescriptor(const TRegisters& registers) {
  TConfigDescriptor bytes;
  static_assert(sizeof bytes == sizeof registers);
  std::memcpy(bytes.data(), &registers, sizeof bytes);
  return bytes;
}

bool vendorIs(TVendor vendor) { return CPU.Vendor == vendor; }

void GetCPUVendor() {
  TRegisters r;
  GetCPUID(0, r);
  std::string id;
  for (std::uint32_t word : {r.EBX, r.EDX, r.ECX}) sysinfo::appendRegisterText(id, word);
  int v = cvSiS;
  while (v > cvUnknown && id != VendorIDString[v]) --v;
  CPU.Vendor = static_cast<TVendor>(v);
}

void GetCPUFeatures() {
  TRegisters r;
  GetCPUID(1, r);
  CPU.Signature = r.EAX;
  CPU.EffFamily = (CPU.Signature >> 8) & 0xF;
  CPU.EffModel = (CPU.Signature >> 4) & 0xF;
  CPU.EffModelBasic = CPU.EffModel;
  if (CPU.EffFamily == 15) {
    CPU.EffFamily = static_cast<std::uint8_t>(CPU.EffFamily + ((CPU.Signature >> 20) & 0xFF));
    CPU.EffModel = static_cast<std::uint8_t>(CPU.EffModel + ((CPU.Signature >> 16) & 0xF) * 16);
  }

  const auto features =
      TCpuFeatureSet::fromBits((static_cast<std::uint64_t>(r.ECX) << 32) | r.EDX);
  TInstructionSupport& support = CPU.InstructionSupport;
  if (features.contains(cfFPU)) support.include(isFPU);
  if (features.contains(cfTSC)) support.include(isTSC);
  if (features.contains(cfCX8)) support.include(isCX8);
  if (features.contains(cfSEP)) {
    support.include(isSEP);
    // Early Pentium Pro steppings set the bit without a working SYSENTER.
    if (vendorIs(cvIntel) && (CPU.Signature & 0x0FFF3FFF) < IntelLowestSEPSupportSignature)
      support.exclude(isSEP);
  }
  if (features.contains(cfCMOV)) support.include(isCMOV);
  if (features.contains(cfFXSR)) support.include(isFXSR);
  if (features.contains(cfMMX)) support.include(isMMX);
  if (features.contains(cfSSE)) support.include(isSSE);
  if (features.contains(cfSSE2)) support.include(isSSE2);
  if (features.contains(cfSSE3)) support.include(isSSE3);
  if (features.contains(cfMON) && vendorIs(cvIntel)) support.include(isMONITOR);
  if (features.contains(cfCX16)) support.include(isCX16);
}

void GetCPUExtendedFeatures() {
  TRegisters r;
  GetCPUID(0x80000001, r);
  const auto features = TCpuExtendedFeatureSet::fromBits(r.EDX);
  TInstructionSupport& support = CPU.InstructionSupport;
  if (features.contains(cefLM)) support.include(isX64);
  if (features.contains(cefExMMX)) support.include(isExMMX);
  if (features.contains(cefEx3DNow)) support.include(isEx3DNow);
  if (features.contains(cef3DNow)) support.include(is3DNow);
}

void applyDescriptor(std::uint8_t descriptor) {
  const bool cyrixLike = vendorIs(cvCyrix) || vendorIs(cvNSC);
  switch (descriptor) {
    case 0x06: CPU.CodeL1CacheSize = 8; break;
    case 0x08: CPU.CodeL1CacheSize = 16; break;
    case 0x0A: CPU.DataL1CacheSize = 8; break;
    case 0x0C: CPU.DataL1CacheSize = 16; break;
    case 0x22: CPU.L3CacheSize = 512; break;
    case 0x23: CPU.L3CacheSize = 1024; break;
    case 0x25: CPU.L3CacheSize = 2048; break;
    case 0x29: CPU.L3CacheSize = 4096; break;
    case 0x2C: CPU.DataL1CacheSize = 32; break;
    case 0x30: CPU.CodeL1CacheSize = 32; break;
    case 0x39: case 0x3B: case 0x41: case 0x79: CPU.L2CacheSize = 128; break;
    case 0x3C: case 0x42: case 0x7A: case 0x82: CPU.L2CacheSize = 256; break;
    // "No L3": it only means that once an L2 has been seen.
    case 0x40: if (CPU.L2CacheSize != 0) CPU.L3CacheSize = 0; break;
    case 0x43: case 0x7B: case 0x7F: case 0x83: case 0x86: CPU.L2CacheSize = 512; break;
    case 0x44: case 0x78: case 0x7C: case 0x84: case 0x87: CPU.L2CacheSize = 1024; break;
    case 0x45: case 0x7D: case 0x85: CPU.L2CacheSize = 2048; break;
    case 0x60: case 0x67: CPU.DataL1CacheSize = 16; break;
    case 0x66: CPU.DataL1CacheSize = 8; break;
    case 0x68: CPU.DataL1CacheSize = 32; break;
    // Cyrix and NSC give 0x70 and 0x80 meanings of their own.
    case 0x70: if (!cyrixLike) CPU.CodeL1CacheSize = 12; break;
    case 0x71: CPU.CodeL1CacheSize = 16; break;
    case 0x72: CPU.CodeL1CacheSize = 32; break;
    case 0x80:
      if (cyrixLike) {
        CPU.CodeL1CacheSize = 8;
        CPU.DataL1CacheSize = 8;
      }
      break;
    default: break;
  }
}

void GetProcessorCacheInfo() {
  TRegisters r;
  GetCPUID(2, r);
  const int queryCount = r.EAX & 0xFF;
  for (int pass = 1; pass <= queryCount; ++pass) {
    // Every byte counts, whatever bit 31 of its register says.
    const TConfigDescriptor bytes = asDescriptor(r);
    for (std::size_t i = 1; i < bytes.size(); ++i) applyDescriptor(bytes[i]);
    if (pass < queryCount) GetCPUID(2, r);
  }
}

void GetExtendedProcessorCacheInfo() {
  TRegisters r;
  GetCPUID(0x80000005, r);
  if (!vendorIs(cvCyrix) && !vendorIs(cvIntel)) {
    CPU.CodeL1CacheSize = static_cast<std::uint16_t>(r.EDX >> 24);
    CPU.DataL1CacheSize = static_cast<std::uint16_t>(r.ECX >> 24);
  }
  GetCPUID(0x80000006, r);
  if (vendorIs(cvAMD) && (CPU.Signature & 0xFFF) == K7DuronA0Signature) {
    CPU.L2CacheSize = 64;  // the Duron A0 reports 1 KB
  } else if (vendorIs(cvCentaur) && CPU.EffFamily == 6 &&
             (CPU.EffModel == C3Samuel2EffModel || CPU.EffModel == C3EzraEffModel)) {
    CPU.L2CacheSize = static_cast<std::uint16_t>(r.ECX >> 24);  // the C3's short field
  } else {
    CPU.L2CacheSize = static_cast<std::uint16_t>(r.ECX >> 16);
  }
}

void VerifyOSSupportForXMMRegisters() {
  try {
    platform::guarded([] { sysinfo::currentProcessor().executeSseInstruction(); });
  } catch (...) {
    CPU.InstructionSupport.exclude(isSSE);
    CPU.InstructionSupport.exclude(isSSE2);
    CPU.InstructionSupport.exclude(isSSE3);
  }
}

}  // namespace

bool IsCPUID_Available() { return sysinfo::currentProcessor().idFlagToggles(); }

bool IsFPU_Available() { return sysinfo::currentProcessor().fpuResponds(); }

namespace {

void probeInOrder() {
  if (!IsCPUID_Available()) {
    if (IsFPU_Available()) CPU.InstructionSupport.include(isFPU);
    return;
  }
  TRegisters r;
  GetCPUID(0, r);
  const std::uint32_t maxCPUID = r.EAX;
  GetCPUVendor();
  if (maxCPUID >= 1) GetCPUFeatures();
  if (maxCPUID >= 2) GetProcessorCacheInfo();
  GetCPUID(0x80000000, r);
  const std::uint32_t maxExCPUID = r.EAX;
  if (maxExCPUID >= 0x80000001) GetCPUExtendedFeatures();
  if (CPU.InstructionSupport.contains(isSSE)) VerifyOSSupportForXMMRegisters();
  if (maxExCPUID >= 0x80000006) GetExtendedProcessorCacheInfo();
}

}  // namespace

void GetCPUInfo() noexcept {
  CPU = TCPU{};
  try {
    // Under the fault guard too: an instruction that faults (CPUID made to
    // fault by the system, for one) ends the probe like an exception would.
    platform::guarded([] { probeInOrder(); });
  } catch (...) {
    // A probe that failed leaves what was found before it; classification
    // works on that.
  }
}

void GetVantorTarget() {
  const TInstructionSupport s = CPU.InstructionSupport;
  VantorTarget = vtRTLReplacement;
  if (s.contains(isSSE2))
    VantorTarget = vtBlendedSSE2;
  else if (s.contains(isSSE))
    VantorTarget = vtBlendedSSE;
  else if (s.contains(isFPU) && s.contains(isCMOV) && s.contains(isMMX))
    VantorTarget = vtBlendedMMX;
  else if (s.contains(isFPU) && s.contains(isCMOV))
    VantorTarget = vtBlendedIA32;

  if (CPU.Vendor == cvIntel) {
    // Family 6 ignores the extended model in EffModel, so base models 13 and
    // 14 name the Pentium M and the Core Duo only when it is 0; with it they
    // are later cores (Sandy Bridge-EP, Lynnfield, Broadwell, Skylake, ...).
    const bool extendedModelZero = ((CPU.Signature >> 16) & 0xF) == 0;
    if (CPU.EffFamily == 6 && extendedModelZero) {
      if (CPU.EffModel == PMDothanEffModel) VantorTarget = vtPMD;
      else if (CPU.EffModel == PMYonahEffModel) VantorTarget = vtPMY;
    } else if (CPU.EffFamily == 15) {
      if (CPU.EffModel <= 2) VantorTarget = vtP4N;
      else if (CPU.EffModel == 6) VantorTarget = vtP4R;
    }
  } else if (CPU.Vendor == cvAMD && CPU.EffFamily == 15) {
    VantorTarget = (CPU.EffModelBasic == 3 || CPU.EffModelBasic == 11) && s.contains(isSSE3)
                       ? vtAmd64_SSE3
                       : vtAmd64;
  }
}

namespace {
// Start-up: the record and the target are ready before main runs, and so
// before anything can ask for them.
[[maybe_unused]] const bool probedAtStartUp = (GetCPUInfo(), GetVantorTarget(), true);
}  // namespace
