// Collecting report files: the files and folders named on the command line,
// read into machines (one per benchmark report file, with the validation
// file and run records beside it), and every warning with its file and line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "results/comparison.h"

namespace results {

struct Warning {
  std::string file;
  int line = 0;  // 0: about the file as a whole
  std::string message;
};
// "file:line: message", or "file: message".
std::string formatWarning(const Warning& warning);

struct Collection {
  std::vector<Machine> machines;  // in the order of their files' paths
  std::vector<Warning> warnings;
  // Every file the collection read or passed over, with the run records
  // beside the report files: what an output must never replace.
  std::vector<std::string> inputFiles;
  std::size_t filesRead = 0;
  std::size_t bytesRead = 0;
};

// Reads the files, and in the folders every report file below them
// (names with "_Benchmark_" or "_Validation_" and ending in ".txt").
Collection collect(const std::vector<std::string>& paths);

}  // namespace results
