// The run record: one JSON object per run block, kept one to a line in the
// ".jsonl" file beside each report file, so that other programs can read a
// run's raw figures and the conditions it ran under. docs/run-record.md
// describes every field; the field names are a format others rely on.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/latin1.h"
#include "reports/run_block.h"

namespace reports {

inline constexpr char kRunRecordFormat[] = "tiltyard-run/1";

struct ToolFacts {
  std::string name, version, build, compiler, settings;

  bool operator==(const ToolFacts&) const = default;
};

struct MachineFacts {
  std::string os, cpu, details;  // the three texts of header line 2
  std::string cpuString;         // the processor tag of the file names
  std::string vendor;            // the vendor string of CPUID leaf 0
  int family = 0, model = 0, stepping = 0;  // as the vendor documents them
  std::string brand;             // the brand string, empty when there is none
  double mhz = 0;
  int logicalCpus = 0, allowedCpus = 0;
  std::string kernel;
  std::optional<std::string> governor;
  std::optional<double> loadAverageStart, loadAverageEnd;
  bool priorityRaised = false;

  bool operator==(const MachineFacts&) const = default;
};

// One round of one entry: its scores, or none for the "9999" line, and the
// five tick counts of each sub-benchmark that completed.
struct RoundFigures {
  std::optional<std::array<std::uint32_t, 3>> scores;
  std::vector<std::array<std::int64_t, 5>> ticks;

  bool operator==(const RoundFigures&) const = default;
};

struct BenchmarkEntry {
  std::string name;
  char digit = '0';
  std::vector<RoundFigures> rounds;
  std::optional<std::array<std::uint32_t, 4>> best;  // s1, s2, s3, total
  std::optional<double> spreadPercent;
  bool unstable = false;

  bool operator==(const BenchmarkEntry&) const = default;
};

struct ValidationEntry {
  std::string name;
  char digit = '0';
  bool passed = false;
  int failedTest = 0;  // when failed: the first failing test, 0 when none returned false
  std::string error;   // when failed: what went wrong

  bool operator==(const ValidationEntry&) const = default;
};

struct RunRecord {
  RunKind kind = RunKind::Benchmark;
  ToolFacts tool;
  std::time_t started = 0, finished = 0;
  std::optional<double> wallSeconds;  // command-line runs only
  int rounds = 1;
  std::int64_t counterFrequency = 0;
  MachineFacts machine;
  std::vector<BenchmarkEntry> benchmarkEntries;    // kind Benchmark
  std::vector<ValidationEntry> validationEntries;  // kind Validation

  bool operator==(const RunRecord&) const = default;
};

// The record as one line of JSON, without the line feed. Texts are the
// tool's 8-bit texts, each byte written as the character of the same
// number, so the line is valid UTF-8 and the bytes can be recovered.
std::string runRecordLine(const RunRecord& record);

// UTC in ISO 8601 with seconds: "2026-12-20T10:26:57Z".
std::string isoUtc(std::time_t time);
// And back; empty for any other text.
std::optional<std::time_t> parseIsoUtc(std::string_view text);

}  // namespace reports
