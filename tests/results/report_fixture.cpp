// Report files written as the tool writes them.
#include "tests/results/report_fixture.h"

#include <cstdio>

#include "candidates/candidate_table.h"

namespace results_test {

std::string header1(const std::string& kind, const std::string& version, const std::string& stamp) {
  return "[" + stamp + "] Running \"tiltyard\" " + kind + " version " + version +
         " with compiler settings: \"R- Q- O+\".";
}

std::string header2(const std::string& cpu, const std::string& details) {
  return "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"" + cpu + " / " + details + "\".";
}

std::string benchmarkLine(const Line& line) {
  std::string text = line.name + "\t" + line.digit;
  if (line.faulted) return text + "\t9999\t9999\t9999\t9999";
  for (unsigned sub : line.subs) text += "\t" + std::to_string(sub);
  return text + "\t" + std::to_string(line.subs[0] + line.subs[1] + line.subs[2]);
}

std::string benchmarkBlock(const std::string& cpu, const std::vector<Line>& lines, const std::string& stamp,
                           const std::string& version) {
  std::string text = header1("benchmark", version, stamp) + "\r\n" + header2(cpu) + "\r\n";
  for (const Line& line : lines) text += benchmarkLine(line) + "\r\n";
  return text + "\r\n";
}

std::string validationBlock(const std::string& cpu, const std::vector<std::pair<std::string, bool>>& verdicts) {
  std::string text = header1("validation") + "\r\n" + header2(cpu) + "\r\n";
  for (const auto& [name, passed] : verdicts) text += name + "\t4\t" + (passed ? "Passed" : "Failed") + "\r\n";
  return text + "\r\n";
}

std::vector<std::string> tableNames() {
  std::vector<std::string> names;
  for (const auto& entry : candidates::candidateTable()) names.push_back(entry.shownName);
  return names;
}

std::string cpuText(const std::string& processor, double mhz) {
  char text[256];
  std::snprintf(text, sizeof text, "%s (AuthenticAMD, type 0, family 0BF, model 02, stepping 1), %.1f MHz, 4 CPU cores, 1 physical CPUs",
                processor.c_str(), mhz);
  return text;
}

}  // namespace results_test

#include <filesystem>
#include <fstream>

namespace results_test {

int FiveMachines::blocks(int machine) {
  static const int kBlocks[] = {3, 1, 2, 2, 1};
  return kBlocks[machine];
}
std::string FiveMachines::folder(int machine) {
  static const char* const kTexts[] = {"lab/alpha", "lab/beta", "lab/gamma", "lab/delta", "old"};
  return kTexts[machine];
}
std::string FiveMachines::cpuString(int machine) {
  static const char* const kTexts[] = {"Blended_SSE2_AMD_F26_M2", "Yonah", "Dothan", "Blended_SSE2_AMD_F26_M2", "Northwood"};
  return kTexts[machine];
}
std::string FiveMachines::processor(int machine) {
  static const char* const kTexts[] = {"AMD EPYC 7B13", "Genuine Intel(R) CPU T2400", "Intel(R) Pentium(R) M", "AMD EPYC 7B13",
                         "Intel(R) Pentium(R) 4"};
  return kTexts[machine];
}
std::string FiveMachines::version(int machine) { return machine == 4 ? "2.9.3" : "2.9.4"; }

std::vector<std::string> FiveMachines::names(int machine) {
  std::vector<std::string> names = tableNames();
  if (machine == 4)
    for (auto& name : names)
      if (name.rfind("CompareStr_YEB_IA32_17_", 0) == 0) name = "CompareStr_YEB_IA32_9_" + name.substr(name.size() - 1);
  return names;
}

std::array<unsigned, 3> FiveMachines::subs(int machine, int block, int entry) {
  const int algorithm = entry == 0 ? 0 : (entry - 1) / 4 + 1;
  const int copy = entry == 0 ? 0 : (entry - 1) % 4;
  std::array<unsigned, 3> subs{};
  for (int k = 0; k < 3; ++k) {
    const unsigned base = algorithm == 0 ? 400 : 60 + 11 * ((algorithm * 7 + k * 3 + machine * 5) % 23);
    subs[k] = base * (machine + 2) / 2 + copy * ((algorithm + machine + k) % 5) + block * ((algorithm + copy + k) % 4);
  }
  return subs;
}

bool FiveMachines::faulted(int machine, int block, const std::string& name) {
  return machine == 3 && block == 1 && name == "CompareStr_NOM_PAS_2_b";
}

bool FiveMachines::failedValidation(int machine, const std::string& name) {
  return machine == 2 && name == "CompareStr_ZAR_MMX_4_c";
}

std::vector<int> FiveMachines::junkLines() { return {1, 10, 40}; }

std::vector<std::string> FiveMachines::write(const std::string& root) {
  std::vector<std::string> files;
  for (int m = 0; m < kMachines; ++m) {
    const std::string directory = root + "/" + folder(m);
    std::filesystem::create_directories(directory);
    const std::string cpu = cpuText(processor(m), 2000.0 + m);
    std::string text;
    for (int b = 0; b < blocks(m); ++b) {
      std::vector<Line> lines;
      const auto entries = names(m);
      for (int e = 0; e < static_cast<int>(entries.size()); ++e)
        lines.push_back({entries[e], "4C08"[e % 4], subs(m, b, e), faulted(m, b, entries[e])});
      text += benchmarkBlock(cpu, lines, "12/2" + std::to_string(b) + "/26 05:33:38", version(m));
    }
    if (m == 1) {
      // Junk at lines 1, 10 and 40: a stray line before the first header and
      // two damaged lines inside the block.
      std::vector<std::string> lines;
      std::size_t at = 0;
      while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
      }
      lines.insert(lines.begin(), "garbage from a copy and paste");
      lines.insert(lines.begin() + 9, "CompareStr_ZAR_Pas_11\tQ\t1\t2");
      lines.insert(lines.begin() + 39, "\xE9t\xE9 \x01 not a line");
      text.clear();
      for (const auto& line : lines) text += line + "\r\n";
    }
    const std::string base = directory + "/CompareStr_" + version(m) + "_";
    std::ofstream(base + "Benchmark_" + cpuString(m) + ".txt", std::ios::binary) << text;
    files.push_back(base + "Benchmark_" + cpuString(m) + ".txt");
    if (m == 2) {
      std::vector<std::pair<std::string, bool>> verdicts;
      for (const auto& name : names(m)) verdicts.emplace_back(name, !failedValidation(m, name));
      std::ofstream(base + "Validation_" + cpuString(m) + ".txt", std::ios::binary) << validationBlock(cpu, verdicts);
    }
  }
  return files;
}

}  // namespace results_test
