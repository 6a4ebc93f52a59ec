// The description texts themselves. Each is built afresh on every call from
// what the processor, the system and the program file say.
#include "sysinfo/SystemInfoUnit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/float_text.h"
#include "platform/module_version.h"
#include "platform/os_version.h"
#include "platform/program_version.h"
#include "sysinfo/VantorCPUID.h"
#include "sysinfo/register_text.h"

namespace {

std::string format(const char* fmt, auto... args) {
  int size = std::snprintf(nullptr, 0, fmt, args...);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), fmt, args...);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::string cutAtNul(std::string text) {
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string brandString() {
  std::string brand;
  for (std::uint32_t leaf = 0x80000002; leaf <= 0x80000004; ++leaf) {
    TCpuIdRecord r;
    CpuId(leaf, r);
    for (std::uint32_t word : {r.EAX, r.EBX, r.ECX, r.EDX}) sysinfo::appendRegisterText(brand, word);
  }
  brand = cutAtNul(std::move(brand));
  std::size_t start = 0;
  while (start < brand.size() && static_cast<unsigned char>(brand[start]) <= 32) ++start;
  return brand.substr(start);
}

// CPUID describes a package as the processor was built; a virtual machine,
// or a system that keeps processors offline, shows fewer of them. A package
// never holds more logical processors than the system has, so the claims are
// cut down to the system's count where they exceed it (else the packages
// would count zero). Counts that fit are left as they are.
TCpuCount fitToSystemCount(TCpuCount c) {
  if (c.Log == 0) return c;
  if (c.LogPerCore > c.Log) c.LogPerCore = c.Log;
  if (c.LogPerCore * c.CorePerPhys > c.Log) c.CorePerPhys = c.Log / c.LogPerCore;
  return c;
}

std::string countText(const TCpuCount& claimed) {
  const TCpuCount c = fitToSystemCount(claimed);
  std::string text;
  if (c.Log > 1) {
    if (c.LogPerCore > 1) text += format(", %d logical CPUs", static_cast<int>(c.Log));
    if (c.CorePerPhys > 1)
      text += format(", %d CPU cores", static_cast<int>(c.Log / c.LogPerCore));
    text += format(", %d physical CPUs", static_cast<int>(c.Log / (c.LogPerCore * c.CorePerPhys)));
  }
  return text;
}

// The run of release numbers at the front of a kernel release such as
// "6.1.0-18-amd64"; the whole release when it does not start with one.
std::string releaseNumbers(const std::string& release) {
  std::size_t end = release.find_first_not_of("0123456789.");
  std::string numbers = release.substr(0, end);
  while (!numbers.empty() && numbers.back() == '.') numbers.pop_back();
  return numbers.empty() ? release : numbers;
}

}  // namespace

std::string SystemInfoCPU() {
  TCpuIdRecord r;
  CpuId(0, r);
  const std::uint32_t infoCount = r.EAX;
  std::string vendorString;
  for (std::uint32_t word : {r.EBX, r.EDX, r.ECX}) sysinfo::appendRegisterText(vendorString, word);
  vendorString = cutAtNul(std::move(vendorString));

  const double cpuMHz = CalculateFrequencyCPU() / 1000000.0;

  std::string description;
  if (infoCount >= 1) {
    CpuId(1, r);
    unsigned type = (r.EAX >> 12) & 0x3;
    unsigned family = (r.EAX >> 8) & 0xF;
    unsigned model = (r.EAX >> 4) & 0xF;
    unsigned stepping = r.EAX & 0xF;
    if (family == 15) {
      family += ((r.EAX >> 20) & 0xFF) * 16;
      model += ((r.EAX >> 16) & 0xF) * 16;
      description = format("%s, type %.1X, family %.3X, model %.2X, stepping %.1X",
                           vendorString.c_str(), type, family, model, stepping);
    } else {
      description = format("%s, type %.1X, family %.1X, model %.1X, stepping %.1X",
                           vendorString.c_str(), type, family, model, stepping);
    }
    CpuId(0x80000000, r);
    if (r.EAX >= 0x80000004) {
      description = brandString() + " (" + description + ")";
    } else if (std::string name = GetCPUName(vendorString, static_cast<int>(family),
                                             static_cast<int>(model));
               !name.empty()) {
      description = name + " (" + description + ")";
    }
  }

  TCpuCount count;
  if (vendorString == "AuthenticAMD")
    CountCPUsAMD(count);
  else
    CountCPUsIntel(count);

  return description + ", " + platform::FloatToStrFixed(cpuMHz, 1) +
         " MHz" + countText(count);
}

std::string SystemInfoCPUDetails() {
  std::string text = VendorStr[CPU.Vendor];
  const TInstructionSupport s = CPU.InstructionSupport;
  if (s.contains(isMMX)) text += " MMX";
  if (s.contains(isSSE)) text += " SSE";
  if (s.contains(isSSE2)) text += " SSE2";
  if (s.contains(isSSE3)) text += " SSE3";
  return text;
}

std::string DescribeWindowsVersion(const TOSVersionInfo& Info) {
  struct NamedVersion {
    std::uint32_t platformId, major, minor;
    const char* name;
  };
  static constexpr NamedVersion kNames[] = {
      {VER_PLATFORM_WIN32_NT, 3, 51, "Windows NT 3.51"},
      {VER_PLATFORM_WIN32_NT, 4, 0, "Windows NT 4.0"},
      {VER_PLATFORM_WIN32_NT, 5, 0, "Windows 2000"},
      {VER_PLATFORM_WIN32_NT, 5, 1, "Windows XP"},
      {VER_PLATFORM_WIN32_NT, 5, 2, "Windows Server 2003"},
      {VER_PLATFORM_WIN32_NT, 6, 0, "Windows Vista"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 0, "Windows 95"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 10, "Windows 98"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 90, "Windows Me"},
  };
  std::string name;
  for (const NamedVersion& v : kNames)
    if (v.platformId == Info.dwPlatformId && v.major == Info.dwMajorVersion &&
        v.minor == Info.dwMinorVersion)
      name = v.name;

  std::string text;
  if (Info.dwPlatformId == VER_PLATFORM_WIN32_NT)
    text = name + " (NT.";
  else if (Info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
    text = name + " (9x.";
  // The 9x systems keep more than the build in this field; it is printed whole.
  text += format("%d.%d.%d", static_cast<int>(Info.dwMajorVersion),
                 static_cast<int>(Info.dwMinorVersion), static_cast<int>(Info.dwBuildNumber));
  text += ") ";
  text.append(Info.szCSDVersion, strnlen(Info.szCSDVersion, sizeof Info.szCSDVersion));
  return text;
}

std::string DescribeLinuxVersion(const platform::OsRelease& Release) {
  return Release.prettyName + " (" + Release.kernelName + "." +
         releaseNumbers(Release.kernelRelease) + ") " + Release.kernelVersion;
}

std::string DescribeWindowsVersion(const platform::WindowsVersion& Version) {
  TOSVersionInfo info{};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwMajorVersion = Version.majorVersion;
  info.dwMinorVersion = Version.minorVersion;
  info.dwBuildNumber = Version.buildNumber;
  info.dwPlatformId = Version.platformId;
  std::memcpy(info.szCSDVersion, Version.servicePack.data(),
              std::min(Version.servicePack.size(), sizeof info.szCSDVersion));
  return DescribeWindowsVersion(info);
}

std::string SystemInfoWindows() {
  // Each system is described in its own form.
  struct Describe {
    std::string operator()(const platform::OsRelease& r) const { return DescribeLinuxVersion(r); }
    std::string operator()(const platform::WindowsVersion& v) const {
      return DescribeWindowsVersion(v);
    }
  };
  return std::visit(Describe{}, platform::queryOsVersion());
}

std::string SystemInfoCompiler() { return platform::compilerName(); }

std::string SystemInfoCompilerSettings() {
  // R: bounds-checked containers; Q: trapping or checked integer overflow
  // (the build defines TILTYARD_OVERFLOW_CHECKS when it adds either); O: an
  // optimising build. Both configurations are optimised without checks.
#if defined(_GLIBCXX_ASSERTIONS) || defined(_GLIBCXX_DEBUG)
  std::string text = "R+";
#else
  std::string text = "R-";
#endif
#if defined(TILTYARD_OVERFLOW_CHECKS)
  text += " Q+";
#else
  text += " Q-";
#endif
#if defined(__OPTIMIZE__)
  text += " O+";
#else
  text += " O-";
#endif
  return text;
}

void GetModuleVersionDFL(const std::string& ModuleFileName, TVersion& Ver) {
  Ver = {0, 0, 0, 0};
  platform::VersionRecord record;
  if (!platform::readVersionRecord(ModuleFileName, record)) return;
  Ver.Major = static_cast<std::int32_t>(record.fileVersionMS >> 16);
  Ver.Minor = static_cast<std::int32_t>(record.fileVersionMS & 0xFFFF);
  Ver.Release = static_cast<std::int32_t>(record.fileVersionLS >> 16);
  Ver.Build = static_cast<std::int32_t>(record.fileVersionLS & 0xFFFF);
}

std::string GetFormattedVersion() {
  TVersion ver;
  GetModuleVersionDFL(platform::runningModuleFileName(), ver);
  return format("%d.%d.%d", ver.Major, ver.Minor, ver.Release);
}
