// Report files written through the tool's own writer.
#include "tests/results/report_fixture.h"

#include <cstdio>

#include "benchmark/sub_benchmarks.h"
#include "candidates/candidate_table.h"
#include "figures/score.h"
#include "reports/report_file.h"
#include "reports/report_file_texts.h"
#include "reports/run_record.h"
#include "statistics/random_generator.h"

namespace results_test {

namespace {

constexpr char kDetails[] = "AMD MMX SSE SSE2 SSE3";

reports::RunBlockHeader headerOf(reports::RunKind kind, const std::string& cpu, const std::string& details,
                                 const std::string& stamp, const std::string& version) {
  reports::RunBlockHeader header;
  header.kind = kind;
  // The stamp is the date and the time, the first blank between them.
  const std::size_t blank = stamp.find(' ');
  // "12/20/26 05:33:38" splits into "12/20/26" and "05:33:38". A stamp without a blank becomes the
  // date whole and leaves the time empty; the npos test is needed because npos + 1 wraps to 0 and
  // would copy the whole stamp into the time.
  header.date = stamp.substr(0, blank);
  header.time = blank == std::string::npos ? "" : stamp.substr(blank + 1);
  header.executable = "tiltyard";
  header.version = version;
  header.compilerSettings = "R- Q- O+";
  header.os = "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP";
  header.cpu = cpu;
  header.details = details;
  return header;
}

// Returns separate lines rather than text, so that a caller can still insert lines of its own
// before the block is written.
std::vector<std::string> benchmarkBlockLines(const std::string& cpu, const std::vector<Line>& lines,
                                             const std::string& stamp, const std::string& version) {
  std::vector<std::string> body;
  for (const Line& line : lines) body.push_back(benchmarkLine(line));
  return reports::runBlockLines(headerOf(reports::RunKind::Benchmark, cpu, kDetails, stamp, version), body);
}

// Every verdict line gets the digit '4' and every block the same stamp; only the names, verdicts,
// CPU and version vary.
std::vector<std::string> validationBlockLines(const std::string& cpu, const std::vector<std::pair<std::string, bool>>& verdicts,
                                              const std::string& version) {
  std::vector<std::string> body;
  for (const auto& [name, passed] : verdicts) body.push_back(reports::validationLineText(name, '4', passed));
  return reports::runBlockLines(headerOf(reports::RunKind::Validation, cpu, kDetails, "12/20/26 05:33:38", version),
                                body);
}

}  // namespace

// A faulted line passes no scores at all, so whatever subs holds is ignored.
std::string benchmarkLine(const Line& line) {
  return reports::benchmarkLineText(line.name, line.digit,
                                    line.faulted ? std::nullopt : std::optional(std::array<std::uint32_t, 3>{line.subs[0], line.subs[1], line.subs[2]}));
}

std::string benchmarkBlock(const std::string& cpu, const std::vector<Line>& lines, const std::string& stamp,
                           const std::string& version) {
  return reports::runBlockText(benchmarkBlockLines(cpu, lines, stamp, version));
}

std::string validationBlock(const std::string& cpu, const std::vector<std::pair<std::string, bool>>& verdicts) {
  return reports::runBlockText(validationBlockLines(cpu, verdicts, "2.9.4"));
}

// Keeps the order of the candidate table. FiveMachines::subs works from an entry's position, so
// that order decides which figures a name gets.
std::vector<std::string> tableNames() {
  std::vector<std::string> names;
  for (const auto& entry : candidates::candidateTable()) names.push_back(entry.shownName);
  return names;
}

// Draws the ticks of every rerun, scores the fastest ones, and writes the same scores to the
// block's lines and to the run record. All seeds are fixed or passed in, so equal arguments give
// equal figures.
void writePlantedRun(const std::string& reportPath, const std::string& processor,
                     const std::vector<PlantedEntry>& entries, std::uint32_t sweeps) {
  constexpr std::int64_t kFrequency = 1000000000;
  std::vector<double> slowdowns;
  // Drawn once, ahead of the entries, so that sweep s slows every entry by the same factor.
  statistics::Pcg32 host(2026);
  for (std::uint32_t s = 0; s < sweeps; ++s) slowdowns.push_back(1 + 0.4 * host.unit());

  reports::RunRecord record;
  // Rounds up to whole groups of five sweeps: 10 sweeps give 2 rounds, 11 give 3.
  record.rounds = static_cast<int>((sweeps + 4) / 5);
  record.schedule = reports::Schedule::Interleaved;
  record.sweeps = static_cast<int>(sweeps);
  record.seed = 11;
  // With fewer than 9 sweeps the record carries no bootstrap facts.
  if (sweeps >= 9) record.bootstrap = reports::BootstrapFacts{10000, 12, 0.95};
  record.counterFrequency = kFrequency;
  std::vector<Line> lines;
  for (const PlantedEntry& planted : entries) {
    reports::BenchmarkEntry entry;
    entry.name = planted.name;
    entry.digit = '4';
    // A new generator for each entry: sharing one would make an entry's noise depend on its place
    // in the list.
    statistics::Pcg32 noise(planted.noise);
    // Zero stands for "no rerun yet" in the search for the minimum below.
    std::array<std::int64_t, 3> fastest{};
    // Taken before the entry is appended, so it is the position the entry is about to get; its
    // reruns refer to it by that number.
    const auto index = static_cast<std::uint32_t>(record.benchmarkEntries.size());
    for (std::uint32_t s = 0; s < sweeps; ++s) {
      for (std::uint32_t sub = 0; sub < 3; ++sub) {
        // At level 1, a slowdown of 1.2 and a noise draw of 0.5 this is about 1.2 * 1.005 * 1e8 =
        // 120,600,000 ticks, or 0.12 s at kFrequency.
        const auto ticks = static_cast<std::int64_t>(planted.level * slowdowns[s] * (1 + 0.01 * noise.unit()) * 1e8);
        entry.reruns.push_back({s, index, sub, ticks});
        if (fastest[sub] == 0 || ticks < fastest[sub]) fastest[sub] = ticks;
      }
    }
    // The line holds the fastest rerun of each sub-benchmark, scored.
    std::array<std::uint32_t, 3> subs{};
    for (int i = 0; i < 3; ++i) subs[i] = figures::weightedScore(fastest[i], kFrequency, figures::kSubBenchmarkWeights[i]);
    // The fourth figure is the total of the three.
    entry.best = std::array<std::uint32_t, 4>{subs[0], subs[1], subs[2], subs[0] + subs[1] + subs[2]};
    record.benchmarkEntries.push_back(std::move(entry));
    lines.push_back({planted.name, '4', {subs[0], subs[1], subs[2]}});
  }
  std::vector<std::string> block = benchmarkBlockLines(cpuText(processor), lines, "12/20/26 05:33:38", "2.9.4");
  reports::appendRunBlock(reportPath, block, reports::runRecordLine(record));
}

// The clock is printed with one decimal. snprintf cuts a text that would pass 255 characters.
std::string cpuText(const std::string& processor, double mhz) {
  char text[256];
  std::snprintf(text, sizeof text, "%s (AuthenticAMD, type 0, family 0BF, model 02, stepping 1), %.1f MHz, 4 CPU cores, 1 physical CPUs",
                processor.c_str(), mhz);
  return text;
}

}  // namespace results_test

#include <filesystem>

namespace results_test {

// The machine number indexes the array unchecked, here and in the three functions below, so it
// must be 0 to 4.
int FiveMachines::blocks(int machine) {
  static const int kBlocks[] = {3, 1, 2, 2, 1};
  return kBlocks[machine];
}
std::string FiveMachines::folder(int machine) {
  static const char* const kTexts[] = {"lab/alpha", "lab/beta", "lab/gamma", "lab/delta", "old"};
  return kTexts[machine];
}
// Machines 0 and 3 share CpuString and version, so their report files have the same name and only
// the folder tells them apart.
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

// On machine 4 the last character, the copy's letter, is kept: "CompareStr_YEB_IA32_17_b" becomes
// "CompareStr_YEB_IA32_9_b". Count and order stay as they were, so entry numbers mean the same on
// all machines.
std::vector<std::string> FiveMachines::names(int machine) {
  std::vector<std::string> names = tableNames();
  if (machine == 4)
    for (auto& name : names)
      if (name.rfind("CompareStr_YEB_IA32_17_", 0) == 0) name = "CompareStr_YEB_IA32_9_" + name.substr(name.size() - 1);
  return names;
}

// Entry 0 stands alone; after it, each four entries are the copies of one algorithm. Machine 1,
// block 0, entry 6 is algorithm 2, copy 1: for k = 0 the base is 60 + 11 * 19 = 269, then 269 * 3
// / 2 = 403 in whole numbers, plus 3 for the copy, gives 406.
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

// Must match the places where write() inserts the lines.
std::vector<int> FiveMachines::junkLines() { return {1, 10, 40}; }

// Appends to the report files, so root should start out empty: blocks left from an earlier call
// would throw off the block counts and line numbers.
std::vector<std::string> FiveMachines::write(const std::string& root) {
  std::vector<std::string> files;
  for (int m = 0; m < kMachines; ++m) {
    const std::string directory = root + "/" + folder(m) + "/";
    std::filesystem::create_directories(directory);
    const std::string cpu = cpuText(processor(m), 2000.0 + m);
    const std::string benchmarkFile = directory + reports::reportFileName(reports::ReportKind::Benchmark, version(m), cpuString(m));
    for (int b = 0; b < blocks(m); ++b) {
      std::vector<Line> lines;
      const auto entries = names(m);
      for (int e = 0; e < static_cast<int>(entries.size()); ++e)
        lines.push_back({entries[e], "4C08"[e % 4], subs(m, b, e), faulted(m, b, entries[e])});
      std::vector<std::string> block = benchmarkBlockLines(cpu, lines, "12/2" + std::to_string(b) + "/26 05:33:38", version(m));
      if (m == 1) {
        // Junk at lines 1, 10 and 40: a stray line before the first header and
        // two damaged lines inside the block.
        block.insert(block.begin(), "garbage from a copy and paste");
        // Inserting from the top down makes each offset the final line number less one; a later
        // insertion above these would move them. The numbers hold for the file because this
        // machine has a single block.
        block.insert(block.begin() + 9, "CompareStr_ZAR_Pas_11\tQ\t1\t2");
        block.insert(block.begin() + 39, "\xE9t\xE9 \x01 not a line");
      }
      reports::appendRunBlock(benchmarkFile, block);
    }
    // One path per machine, in machine order; the validation file written below is not in the
    // list.
    files.push_back(benchmarkFile);
    if (m == 2) {
      std::vector<std::pair<std::string, bool>> verdicts;
      for (const auto& name : names(m)) verdicts.emplace_back(name, !failedValidation(m, name));
      reports::appendRunBlock(directory + reports::reportFileName(reports::ReportKind::Validation, version(m), cpuString(m)),
                              validationBlockLines(cpu, verdicts, version(m)));
    }
  }
  return files;
}

}  // namespace results_test
