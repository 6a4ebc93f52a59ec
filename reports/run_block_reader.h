// Reading report files back: their run blocks, the lines in them, and a
// warning (with its line number) for everything that is not a run-block line.
// Texts are kept as the file's 8-bit bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/latin1.h"

namespace reports {

enum class RunKind { benchmark, validation };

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
  RunKind kind = RunKind::benchmark;
  int firstLine = 0;
  // Header line 1.
  std::string date, time, executable, version, settings;
  // Header line 2; empty when the block lacks it.
  bool hasSystemLine = false;
  std::string os, cpu, details;
  std::vector<BenchmarkLine> benchmarks;
  std::vector<ValidationLine> validations;
};

// line 0: the warning is about the file as a whole.
struct ReadWarning {
  int line = 0;
  std::string message;
};

struct ReportFileContents {
  std::vector<RunBlock> blocks;
  std::vector<ReadWarning> warnings;
  std::size_t bytesRead = 0;
};

// Files above this size are read up to it, with a warning.
inline constexpr std::size_t kReportSizeLimit = 64u << 20;

// Splits the text into run blocks. Lines outside a block, lines that are no
// report line, blocks without their closing empty line and similar damage
// each give a warning; whatever is sound is kept.
ReportFileContents readRunBlocks(std::string_view text);

// Reads a file with readRunBlocks. A file that cannot be read, is empty,
// or is not 8-bit text (zero bytes, as in UTF-16) gives a line-0 warning
// and no blocks.
ReportFileContents readRunBlockFile(const std::string& path, std::size_t sizeLimit = kReportSizeLimit);

// The two header lines parsed on their own (false when the line is not one).
bool parseHeaderLine1(std::string_view line, RunBlock& block);
bool parseHeaderLine2(std::string_view line, RunBlock& block);


}  // namespace reports
