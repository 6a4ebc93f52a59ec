// tiltyard-results run as a user runs it, in a folder of the test's, its
// standard output and error kept.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

namespace results_test {

struct ProgramOutput {
  int exitCode = -1;
  std::string out, err;
};

inline ProgramOutput runResults(const std::string& directory, const std::vector<std::string>& arguments,
                                bool asNobody = false) {
  e2e::RunOptions options;
  options.executable = TILTYARD_RESULTS_PROGRAM;
  options.arguments = arguments;
  options.directory = directory;
  // Opened before a run as nobody gives up root.
  options.stdoutPath = directory + "/.stdout";
  options.stderrPath = directory + "/.stderr";
  options.asNobody = asNobody;
  ProgramOutput run;
  run.exitCode = e2e::runProgram(options, std::chrono::seconds(120));
  run.out = e2e::readFile(options.stdoutPath);
  run.err = e2e::readFile(options.stderrPath);
  return run;
}

}  // namespace results_test
