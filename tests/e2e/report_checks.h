// Reading the report files a run left behind: their names, their run blocks
// and the two header lines of each block.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

namespace e2e {

// The name the report file of `kind` ("Validation", "Benchmark") must have
// on this processor: function, version and processor tag, where the tag of
// a blended target names vendor, family and model and a specific target
// stands alone.
std::string reportFileName(const std::string& kind);

struct RunBlock {
  std::string header1;
  std::string header2;
  std::vector<std::string> lines;  // the pane's lines, without the empty end
};

// The run blocks of a report file's lines; fails the test on lines that
// follow the last empty line.
std::vector<RunBlock> runBlocks(const std::vector<std::string>& lines);

// Both header lines in their exact formats; `run` is "validation" or
// "benchmark".
void expectHeaders(const RunBlock& block, const std::string& run);

// Every tab-separated field of a report line.
std::vector<std::string> fields(const std::string& line);

// The run record kept beside a report file: the same name ending in .jsonl.
std::string recordFileName(const std::string& reportName);

}  // namespace e2e
