// One progress line on a terminal for unattended batch runs: the command,
// the entry out of all, its name, the time taken and an estimate of what
// remains. Silent when the stream is not a terminal.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace workbench {

class BatchProgress {
 public:
  // Shows nothing unless enabled (command-line mode with a terminal).
  BatchProgress(std::FILE* stream, bool enabled, std::string command, int total);
  ~BatchProgress();
  BatchProgress(const BatchProgress&) = delete;
  BatchProgress& operator=(const BatchProgress&) = delete;

  // Entry `done` (1-based) named `name` is about to run.
  void step(int done, const std::string& name);

  // The line for entry `done` of `total` after `elapsed` seconds.
  static std::string format(const std::string& command, int done, int total,
                            const std::string& name, double elapsedSeconds);

 private:
  std::FILE* stream_;
  bool enabled_;
  std::string command_;
  int total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace workbench
