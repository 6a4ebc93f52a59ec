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

#include "figures/reruns.h"
#include "reports/latin1.h"
#include "reports/run_block.h"

namespace reports {

// The format written. The earlier ones, "tiltyard-run/2" and "/1", are
// still read.
inline constexpr char kRunRecordFormat[] = "tiltyard-run/3";
inline constexpr char kSecondRunRecordFormat[] = "tiltyard-run/2";
inline constexpr char kFirstRunRecordFormat[] = "tiltyard-run/1";

using figures::Schedule;
// "rounds", "interleaved": the record's and the command line's word.
std::string_view scheduleName(Schedule schedule);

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

struct BenchmarkEntry {
  std::string name;
  char digit = '0';
  bool loaded = false;        // from a --candidate file
  // In the order they ran, a failed entry's ending at its fault; each names
  // the entry's index in the record. The record writes the sub-benchmark
  // from 1.
  std::vector<figures::Rerun> reruns;
  std::optional<std::array<std::uint32_t, 4>> best;  // s1, s2, s3, total: the block's line
  std::optional<double> median;                      // of the sweep totals
  std::optional<std::array<double, 2>> interval;     // low, high of the median
  std::optional<double> figure;                      // the figure ranked by
  std::optional<std::array<double, 2>> figureInterval;  // low, high of the figure
  std::optional<int> rank;       // position by the figure ("/2": shared rank by the median)
  std::optional<int> rankLow, rankHigh;  // the rank's interval
  bool rankShared = false;       // read from "/2" records only
  std::optional<double> spreadPercent;   // between round totals
  std::optional<double> scatterPercent;  // between reruns of a sub-benchmark
  bool unstable = false;

  bool operator==(const BenchmarkEntry&) const = default;
};

struct ValidationEntry {
  std::string name;
  char digit = '0';
  bool passed = false;
  int failedTest = 0;  // when failed: the first failing test, 0 when none returned false
  std::string error;   // when failed: what went wrong
  bool loaded = false;  // from a --candidate file

  bool operator==(const ValidationEntry&) const = default;
};

// A --candidate file of the run.
struct LoadedFile {
  std::string file;    // absolute path
  std::string sha256;  // 64 lower-case hex digits
  int kitVersion = 0;
  std::vector<std::string> algorithms;  // names without the copy letter

  bool operator==(const LoadedFile&) const = default;
};

// How the intervals were resampled.
struct BootstrapFacts {
  std::uint32_t resamples = 0;
  std::uint32_t seed = 0;
  double level = 0;
  // How the sweeps were drawn: "sweeps" (n of n), or "m-out-of-n" with its
  // fraction and exponent.
  std::string method = "sweeps";
  std::optional<double> fraction, exponent;

  bool operator==(const BootstrapFacts&) const = default;
};

struct RunRecord {
  RunKind kind = RunKind::Benchmark;
  ToolFacts tool;
  std::time_t started = 0, finished = 0;
  std::optional<double> wallSeconds;  // command-line runs only
  int rounds = 1;
  std::optional<Schedule> schedule;  // benchmark only
  int sweeps = 0;                    // reruns of each sub-benchmark of each entry; 0 for a validation
  std::optional<std::uint32_t> seed;  // of the interleaved order
  std::optional<std::uint32_t> warmUpPasses;  // interleaved: the untimed passes before each rerun
  std::optional<std::string> rankedBy;      // the figure's name, benchmark only
  std::optional<BootstrapFacts> bootstrap;  // when intervals were computed
  std::int64_t counterFrequency = 0;
  MachineFacts machine;
  std::vector<LoadedFile> loaded;  // in the order given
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
