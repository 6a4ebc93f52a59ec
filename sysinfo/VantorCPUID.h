// The processor the program runs on: vendor, signature, cache sizes and the
// instruction-set extensions it can use, probed through CPUID once at
// start-up into CPU, and the code target VantorTarget it is sorted into.
#pragma once

#include <array>
#include <cstdint>

#include "sysinfo/enum_set.h"

enum TVendor : std::uint8_t {
  cvUnknown, cvAMD, cvCentaur, cvCyrix, cvIntel, cvTransmeta, cvNexGen, cvRise, cvUMC, cvNSC, cvSiS
};
inline constexpr int kVendorCount = cvSiS + 1;

enum TInstructions : std::uint8_t {
  isFPU, isTSC, isCX8, isSEP, isCMOV, isMMX, isFXSR, isSSE, isSSE2, isSSE3, isMONITOR, isCX16,
  isX64, isExMMX, isEx3DNow, is3DNow
};
using TInstructionSupport = EnumSet<TInstructions, std::uint16_t>;

enum TVantorTarget : std::uint8_t {
  vtRTLReplacement, vtBlendedIA32, vtBlendedMMX, vtBlendedSSE, vtBlendedSSE2, vtPMD, vtPMY,
  vtP4N, vtP4R, vtAmd64, vtAmd64_SSE3
};
inline constexpr int kVantorTargetCount = vtAmd64_SSE3 + 1;

// Leaf 1: bits 0-31 are EDX, bits 32-63 are ECX.
enum TCpuFeatures : std::uint8_t {
  cfFPU, cfVME, cfDE, cfPSE, cfTSC, cfMSR, cfPAE, cfMCE, cfCX8, cfAPIC, cf_d10, cfSEP, cfMTRR,
  cfPGE, cfMCA, cfCMOV, cfPAT, cfPSE36, cfPSN, cfCLFSH, cf_d20, cfDS, cfACPI, cfMMX, cfFXSR,
  cfSSE, cfSSE2, cfSS, cfHTT, cfTM, cfIA_64, cfPBE,
  cfSSE3, cf_c1, cf_c2, cfMON, cfDS_CPL, cf_c5, cf_c6, cfEIST, cfTM2, cf_c9, cfCID, cf_c11,
  cf_c12, cfCX16, cfxTPR, cf_c15, cf_c16, cf_c17, cf_c18, cf_c19, cf_c20, cf_c21, cf_c22,
  cf_c23, cf_c24, cf_c25, cf_c26, cf_c27, cf_c28, cf_c29, cf_c30, cf_c31
};
using TCpuFeatureSet = EnumSet<TCpuFeatures, std::uint64_t>;

// Leaf 0x80000001, EDX.
enum TCpuExtendedFeatures : std::uint8_t {
  cefFPU, cefVME, cefDE, cefPSE, cefTSC, cefMSR, cefPAE, cefMCE, cefCX8, cefAPIC, cef_10, cefSEP,
  cefMTRR, cefPGE, cefMCA, cefCMOV, cefPAT, cefPSE36, cef_18, ceMPC, ceNX, cef_21, cefExMMX,
  cefMMX, cefFXSR, cef_25, cef_26, cef_27, cef_28, cefLM, cefEx3DNow, cef3DNow
};
using TCpuExtendedFeatureSet = EnumSet<TCpuExtendedFeatures, std::uint32_t>;

struct TRegisters {
  std::uint32_t EAX, EBX, ECX, EDX;
};
// The same 16 bytes, lowest byte of EAX first: how leaf 2 is read.
using TConfigDescriptor = std::array<std::uint8_t, 16>;

struct TCPU {
  TVendor Vendor;
  std::uint32_t Signature;
  std::uint8_t EffFamily;
  std::uint8_t EffModel;
  std::uint8_t EffModelBasic;
  std::uint16_t CodeL1CacheSize;  // KB; descriptors 0x70-0x72: trace cache in K micro-ops
  std::uint16_t DataL1CacheSize;
  std::uint16_t L2CacheSize;
  std::uint16_t L3CacheSize;
  TInstructionSupport InstructionSupport;
};

using TVendorStr = const char*;  // at most 12 characters

extern TCPU CPU;
extern TVantorTarget VantorTarget;
extern const std::array<TVendorStr, kVendorCount> VendorStr;
extern const std::array<const char*, kVantorTargetCount> VantorTargetStr;

inline constexpr std::uint32_t IntelLowestSEPSupportSignature = 0x633;
inline constexpr std::uint32_t K7DuronA0Signature = 0x630;
inline constexpr std::uint8_t C3Samuel2EffModel = 7;
inline constexpr std::uint8_t C3EzraEffModel = 8;
inline constexpr std::uint8_t PMDothanEffModel = 13;
inline constexpr std::uint8_t PMYonahEffModel = 14;

// Both run once during static initialisation of this unit, before main and
// so before the main window exists: GetCPUInfo, then GetVantorTarget. Tests
// call them again after installing a recorded processor.
void GetCPUInfo() noexcept;
void GetVantorTarget();

// The first two probes of GetCPUInfo, through the installed processor.
bool IsCPUID_Available();
bool IsFPU_Available();
