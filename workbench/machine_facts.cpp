#include "workbench/machine_facts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

#include "platform/machine_state.h"
#include "platform/os_version.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/VantorCPUID.h"

namespace workbench {
namespace {

std::string registerText(std::initializer_list<std::uint32_t> words) {
  std::string text;
  for (std::uint32_t word : words)
    for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>((word >> shift) & 0xFF);
  return text;
}

std::string withoutPadding(std::string text) {
  text.resize(std::strlen(text.c_str()));
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", value);
  return text;
}

}  // namespace

ProcessorSignature readProcessorSignature() {
  ProcessorSignature signature;
  if (!IsCPUID_Available()) return signature;
  TCpuIdRecord leaf0{}, leaf1{};
  CpuId(0, leaf0);
  signature.vendor = registerText({leaf0.EBX, leaf0.EDX, leaf0.ECX});
  if (leaf0.EAX >= 1) {
    CpuId(1, leaf1);
    const int baseFamily = (leaf1.EAX >> 8) & 0xF, extendedFamily = (leaf1.EAX >> 20) & 0xFF;
    const int baseModel = (leaf1.EAX >> 4) & 0xF, extendedModel = (leaf1.EAX >> 16) & 0xF;
    signature.stepping = leaf1.EAX & 0xF;
    signature.family = baseFamily == 0xF ? baseFamily + extendedFamily : baseFamily;
    // AMD adds the extended model for family 15 and up only; Intel also
    // for family 6.
    const bool extended = baseFamily == 0xF || (baseFamily == 6 && signature.vendor != "AuthenticAMD");
    signature.model = extended ? (extendedModel << 4) + baseModel : baseModel;
    signature.hypervisor = (leaf1.ECX >> 31) & 1;
  }
  TCpuIdRecord extended{};
  CpuId(0x80000000u, extended);
  if (extended.EAX >= 0x80000004u) {
    TCpuIdRecord part[3];
    for (std::uint32_t i = 0; i < 3; ++i) CpuId(0x80000002u + i, part[i]);
    signature.brand = withoutPadding(registerText({part[0].EAX, part[0].EBX, part[0].ECX, part[0].EDX,
                                                   part[1].EAX, part[1].EBX, part[1].ECX, part[1].EDX,
                                                   part[2].EAX, part[2].EBX, part[2].ECX, part[2].EDX}));
  }
  return signature;
}

reports::MachineFacts currentMachineFacts() {
  reports::MachineFacts facts;
  const ProcessorSignature signature = readProcessorSignature();
  facts.vendor = signature.vendor;
  facts.family = signature.family;
  facts.model = signature.model;
  facts.stepping = signature.stepping;
  facts.brand = signature.brand;
  try {
    // Measured once for the processor description already; cached since.
    facts.mhz = CalculateFrequencyCPU() / 1e6;
  } catch (...) {
    facts.mhz = 0;
  }
  facts.logicalCpus = platform::onlineProcessorCount();
  facts.allowedCpus = platform::allowedProcessorCount();
  try {
    // The kernel release; on Windows the system's version and build.
    const platform::OsVersion os = platform::queryOsVersion();
    if (const auto* release = std::get_if<platform::OsRelease>(&os)) {
      facts.kernel = release->kernelRelease;
    } else {
      const auto& windows = std::get<platform::WindowsVersion>(os);
      facts.kernel = std::to_string(windows.majorVersion) + "." + std::to_string(windows.minorVersion) +
                     "." + std::to_string(windows.buildNumber);
    }
  } catch (...) {
  }
  facts.governor = platform::frequencyGovernor();
  return facts;
}

std::vector<std::string> timingSpoilers() {
  std::vector<std::string> spoilers;
  if (const std::optional<double> load = platform::loadAverage(); load && *load >= 1.0) {
    char text[48];
    std::snprintf(text, sizeof text, "a load average of %.2f", *load);
    spoilers.emplace_back(text);
  }
  if (const auto governor = platform::frequencyGovernor(); governor && *governor != "performance")
    spoilers.push_back("the frequency governor \"" + *governor + "\"");
  const int online = platform::onlineProcessorCount(), allowed = platform::allowedProcessorCount();
  if (allowed < online)
    spoilers.push_back(std::to_string(allowed) + " of " + std::to_string(online) + " processors allowed");
  if (readProcessorSignature().hypervisor) spoilers.emplace_back("a hypervisor");
  return spoilers;
}

std::string timingSpoilersLine(const std::vector<std::string>& spoilers) {
  if (spoilers.empty()) return {};
  std::string line = "tiltyard: timings may be spoiled by ";
  for (std::size_t i = 0; i < spoilers.size(); ++i) {
    if (i > 0) line += i + 1 == spoilers.size() ? " and " : ", ";
    line += spoilers[i];
  }
  return line + ".\n";
}

std::string unstableEntriesParagraph(const std::vector<UnstableEntry>& entries, int rounds,
                                     double limitPercent) {
  if (entries.empty()) return {};
  // The widest first ("9999" ahead of every spread), at most a handful of
  // them, so the paragraph stays short however noisy the run was.
  std::vector<UnstableEntry> widest = entries;
  std::stable_sort(widest.begin(), widest.end(), [](const UnstableEntry& a, const UnstableEntry& b) {
    return a.spreadPercent.value_or(1e300) > b.spreadPercent.value_or(1e300);
  });
  constexpr std::size_t kNamed = 5;
  std::string text = "tiltyard: " + std::to_string(entries.size()) +
                     (entries.size() == 1 ? " entry is" : " entries are") + " unstable (a 9999 line, or a spread above " +
                     percent(limitPercent) + (rounds > 1 ? " between rounds): " : " between reruns): ");
  for (std::size_t i = 0; i < widest.size() && i < kNamed; ++i) {
    if (i > 0) text += ", ";
    text += widest[i].name + " (" +
            (widest[i].spreadPercent ? percent(*widest[i].spreadPercent) : std::string("9999")) + ")";
  }
  if (widest.size() > kNamed) text += " and " + std::to_string(widest.size() - kNamed) + " more";
  text += ". Their figures may not rank them: rerun with more rounds (--rounds " +
          std::to_string(rounds < 3 ? 3 : rounds + 2 > 20 ? 20 : rounds + 2) +
          ") or on an idle machine.\n";
  return text;
}

}  // namespace workbench
