// Reading report files back: their run blocks, the lines in them, and a
// warning (with its line number) for everything that is not a run-block line.
// Texts are kept as the file's 8-bit bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reports/latin1.h"
#include "reports/run_block.h"

namespace reports {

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
// or is UTF-16 (by its byte-order mark, or a zero in every other byte) gives
// a line-0 warning and no blocks; lines holding zero bytes are skipped with
// one warning naming them.
ReportFileContents readRunBlockFile(const std::string& path, std::size_t sizeLimit = kReportSizeLimit);

}  // namespace reports
