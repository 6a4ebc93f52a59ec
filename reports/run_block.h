// A run block as a report file holds it: the two header lines, then one
// line per entry (benchmark or validation), then an empty line. Texts are
// the file's 8-bit bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// What a run did: the word of header line 1 and the record's "kind".
enum class RunKind { Benchmark, Validation };

// A benchmark line: name, alignment digit, the three sub-benchmark scores and
// their total. `faulted` is the "9999" line of a candidate that raised.
struct BenchmarkLine {
  std::string name;
  char digit = '0';
  bool faulted = false;
  std::array<std::uint32_t, 4> scores{};
  int line = 0;
};

struct ValidationLine {
  std::string name;
  char digit = '0';
  bool passed = false;
  int line = 0;
};

struct RunBlock {
  RunKind kind = RunKind::Benchmark;
  int firstLine = 0;
  // Header line 1.
  std::string date, time, executable, version, settings;
  // Header line 2; empty when the block lacks it.
  bool hasSystemLine = false;
  std::string os, cpu, details;
  std::vector<BenchmarkLine> benchmarks;
  std::vector<ValidationLine> validations;
};

}  // namespace reports
