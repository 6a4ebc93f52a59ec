/*
 * Gathers what the processor, the system and its scheduling settings say about this machine, and
 * words the warnings about noisy timings. currentMachineFacts and timingSpoilers query the
 * platform separately, so a governor changed between the two calls shows in only one of them. The
 * two text builders format just what they are handed and give an empty string for an empty list.
 */
#include "workbench/machine_facts.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>

#include "platform/machine_state.h"
#include "platform/os_version.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/processor_signature.h"

namespace workbench {
namespace {

// The value is already a percentage, not a fraction: 12.34 gives "12.3 %".
std::string percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", value);
  return text;
}

}  // namespace

reports::MachineFacts currentMachineFacts() {
  reports::MachineFacts facts;
  const sysinfo::ProcessorSignature signature = sysinfo::readProcessorSignature();
  facts.vendor = signature.vendor;
  facts.family = signature.family;
  facts.model = signature.model;
  facts.stepping = signature.stepping;
  facts.brand = signature.brand;
  // A throw costs only the clock rate: mhz becomes 0 and the remaining facts are still collected.
  try {
    // Measured once for the processor description already; cached since.
    facts.mhz = CalculateFrequencyCPU() / 1e6;
  } catch (...) {
    facts.mhz = 0;
  }
  facts.logicalCpus = platform::onlineProcessorCount();
  facts.allowedCpus = platform::allowedProcessorCount();
  // When the query throws, kernel keeps its initial value and the governor below is still read.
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
  // A missing load reading is no spoiler; 0.99 adds nothing, 1.0 does.
  if (const std::optional<double> load = platform::loadAverage(); load && *load >= 1.0) {
    char text[48];
    std::snprintf(text, sizeof text, "a load average of %.2f", *load);
    spoilers.emplace_back(text);
  }
  // Where no governor is reported there is nothing to compare, so no warning is added.
  if (const auto governor = platform::frequencyGovernor(); governor && *governor != "performance")
    spoilers.push_back("the frequency governor \"" + *governor + "\"");
  const int online = platform::onlineProcessorCount(), allowed = platform::allowedProcessorCount();
  if (allowed < online)
    spoilers.push_back(std::to_string(allowed) + " of " + std::to_string(online) + " processors allowed");
  if (sysinfo::readProcessorSignature().hypervisor) spoilers.emplace_back("a hypervisor");
  return spoilers;
}

std::string timingSpoilersLine(const std::vector<std::string>& spoilers) {
  if (spoilers.empty()) return {};
  std::string line = "tiltyard: timings may be spoiled by ";
  for (std::size_t i = 0; i < spoilers.size(); ++i) {
    // The last name is joined by "and", the earlier ones by commas: three give "a, b and c", two
    // give "a and b".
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
  // Sorting stably keeps entries of equal spread, and the 9999 ones among themselves, in the order
  // they came in.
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
  // The opening count covers all entries, so with seven unstable ones five are named and "and 2
  // more" accounts for the rest.
  if (widest.size() > kNamed) text += " and " + std::to_string(widest.size() - kNamed) + " more";
  // The suggested number is two rounds more, held between 3 and 20: 1 round suggests 3, 5 suggest
  // 7, 19 suggest 20.
  text += ". Their figures may not rank them: rerun with more rounds (--rounds " +
          std::to_string(rounds < 3 ? 3 : rounds + 2 > 20 ? 20 : rounds + 2) +
          ") or on an idle machine.\n";
  return text;
}

}  // namespace workbench
