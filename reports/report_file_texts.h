// The texts of the report files, each written and read back here: the
// processor tag and the file names, the two header lines of a run block,
// the benchmark and validation lines, and a block's line breaks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/run_block.h"

// The function under test: first component of the report file names.
inline constexpr char CHALLENGE_NAME[] = "CompareStr";

namespace reports {

// The first five targets (the blended ones) carry vendor, family and model;
// a processor-specific target is its name alone.
std::string composeCpuString(int vantorTarget, const std::string& targetName,
                             const std::string& vendorName, int effFamily, int effModel);

// CompareStr_<version>_<Validation|Benchmark|Results>_<CpuString>.txt; a
// run with routines loaded from files of their own writes
// CompareStr_<version>_<kind>_<CpuString>.loaded.txt, so that its blocks
// never mix with the contest's blocks of the 69.
enum class ReportKind { Validation, Benchmark, Results };
std::string reportFileName(ReportKind kind, const std::string& version, const std::string& cpuString,
                           bool loaded = false);
// What stands between the processor tag and ".txt" in a loaded run's names.
inline constexpr std::string_view kLoadedRunMarker = ".loaded";

// The parts of a benchmark or validation report file's name; not valid for
// any other name (a results file's among them).
struct ReportFileName {
  bool valid = false;
  bool benchmark = false;
  bool loaded = false;  // a run's with loaded routines
  std::string version, cpuString;
};
ReportFileName parseReportFileName(const std::string& fileName);
// A name worth reading when a folder is searched: ".txt" with the kind's
// word in it, even where the rest of the name is not the tool's.
bool looksLikeReportFileName(const std::string& fileName);

// What the two header lines of a run block say.
struct RunBlockHeader {
  RunKind kind = RunKind::Benchmark;  // header line 1's "validation" or "benchmark"
  std::string date, time, executable, version, compilerSettings;
  std::string os, cpu, details;  // header line 2
};
// A run block's lines as a report file holds them: header line 1, header
// line 2, the given lines unchanged, and one empty line.
std::vector<std::string> runBlockLines(const RunBlockHeader& header, const std::vector<std::string>& lines);

// The two header lines one at a time.
std::string runHeaderLine1(RunKind kind, const std::string& date, const std::string& time,
                           const std::string& executableName, const std::string& version,
                           const std::string& compilerSettings);
std::string runHeaderLine2(const std::string& osText, const std::string& cpuName,
                           const std::string& cpuDetails);
// How header line 2 starts: a line that does, out of its place, is one.
inline constexpr std::string_view kHeaderLine2Start = "OS: \"";
// The two header lines parsed back into the block's fields (false, and the
// block untouched, when the line is not one).
bool parseHeaderLine1(std::string_view line, RunBlock& block);
bool parseHeaderLine2(std::string_view line, RunBlock& block);

inline constexpr std::string_view kVerdictPassed = "Passed";
inline constexpr std::string_view kVerdictFailed = "Failed";

// name TAB digit TAB s1 TAB s2 TAB s3 TAB total, the total modulo 2^32; no
// scores (a candidate that raised) gives "9999" in each of the four fields.
std::string benchmarkLineText(std::string_view name, char digit,
                              const std::optional<std::array<std::uint32_t, 3>>& scores);
// name TAB digit TAB "Passed" or "Failed". A loaded routine's "Failed" may
// carry its reason as a fourth field (TABs and line breaks in it become
// blanks); the 69 entries' lines never do.
std::string validationLineText(std::string_view name, char digit, bool passed, std::string_view reason = {});

// A benchmark line in its failure form, "9999" in each of its four number
// fields, whatever its name and digit.
bool isFaultedBenchmarkLine(std::string_view line);

// A line of a run block's body, as parseReportLine finds it. `Alignment` is
// the name TAB digit line of "Align Check"; `WrongTotal` a benchmark line
// whose total is not the sum of its scores. The name views the line parsed.
struct ReportLine {
  enum class Kind { None, Alignment, Validation, Benchmark, WrongTotal };
  Kind kind = Kind::None;
  std::string_view name;
  char digit = '0';
  bool passed = false;
  std::string_view reason;  // of a "Failed" validation line that gives one
  bool faulted = false;
  std::array<std::uint32_t, 4> scores{};
};
ReportLine parseReportLine(std::string_view line);

// The bytes of a run block as appended: each line ended by CR LF.
std::string runBlockText(const std::vector<std::string>& lines);

}  // namespace reports
