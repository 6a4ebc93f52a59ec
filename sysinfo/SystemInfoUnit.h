// Texts that describe the machine and the build for the window title and the
// report headers: the processor with its clock and counts, its vendor and
// SIMD extensions, the operating system, the compiler, its settings and the
// program's version; with the naming, frequency and counting they rest on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os_version.h"

// ---- Processor naming (older processors without a brand string) ----

// The product name for the leaf-0 vendor string and the family and model as
// SystemInfoCPU derives them; empty when the pair is not known.
std::string GetCPUName(const std::string& VendorString, int CPUFamily, int CPUModel);

// ---- Frequency and processor counting ----

struct TCpuIdRecord {
  std::uint32_t EAX, EBX, ECX, EDX;
};

struct TCpuCount {
  std::uint32_t Log;          // logical processors the system reports
  std::uint32_t LogPerCore;   // at least 1
  std::uint32_t CorePerPhys;  // at least 1
};

// CPUID with EAX = InfoIndex, sub-leaf 0.
void CpuId(std::uint32_t InfoIndex, TCpuIdRecord& Res);
std::int64_t RdTsc();

// Time-stamp-counter frequency in hertz, measured against the performance
// counter on the first call of the run (three quarters of a second of busy
// waiting) and returned unchanged afterwards. Throws platform::OsError when
// the counter fails; the next call then measures again.
double CalculateFrequencyCPU();
// Forgets the measurement, so a test can measure with a counter of its own.
void ForgetFrequencyCPUForTesting();

// Fill all three counts; CountCPUsAMD for "AuthenticAMD", CountCPUsIntel for
// every other vendor. Either may start the probe threads of CheckHTEnabled
// and then throws platform::OsError as it does.
void CountCPUsAMD(TCpuCount& CpuCount);
void CountCPUsIntel(TCpuCount& CpuCount);

// Whether some logical processor has an odd initial APIC ID: one thread per
// logical processor (CpuCount.Log of them, or as many as this process may
// run on when that is fewer), thread I bound to the I-th processor the
// process may run on, awaited together for at most 1000 ms. Throws
// platform::OsError when a thread cannot be started or the wait runs out.
bool CheckHTEnabled(const TCpuCount& CpuCount);
// The probe thread's work: stores the initial APIC ID of the processor it
// runs on into the 32-bit slot Param points to.
std::uint32_t CheckHTEnabledThread(void* Param);

// ---- System information texts ----

struct TVersion {
  std::int32_t Major, Minor, Release, Build;
};

std::string SystemInfoCPU();
std::string SystemInfoCPUDetails();
std::string SystemInfoWindows();
std::string SystemInfoCompiler();
std::string SystemInfoCompilerSettings();
std::string GetFormattedVersion();
// Ver is 0.0.0.0 when the module has no readable version record.
void GetModuleVersionDFL(const std::string& ModuleFileName, TVersion& Ver);

// The operating-system version record of Windows, as GetVersionEx fills it.
struct TOSVersionInfo {
  std::uint32_t dwOSVersionInfoSize;  // 148
  std::uint32_t dwMajorVersion;
  std::uint32_t dwMinorVersion;
  std::uint32_t dwBuildNumber;
  std::uint32_t dwPlatformId;  // 1 = 9x, 2 = NT
  char szCSDVersion[128];      // service pack, NUL-terminated unless full
};
inline constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;

// "Windows XP (NT.5.1.2600) Service Pack 2" and its kin.
std::string DescribeWindowsVersion(const TOSVersionInfo& Info);
std::string DescribeWindowsVersion(const platform::WindowsVersion& Version);
// The same shape for this system: "<distribution> (<kernel>.<release
// numbers>) <kernel version>".
std::string DescribeLinuxVersion(const platform::OsRelease& Release);

