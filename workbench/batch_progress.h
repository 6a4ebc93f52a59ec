// One progress line on a terminal for unattended batch runs: the command,
// the entry out of all and its name (or the sweep out of all and the share
// done), the time taken and an estimate of what remains. Silent when the
// stream is not a terminal.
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
  // Sweep `sweep` (1-based) of `total` is under way, `shareDone` (0 to 1)
  // of the run's timed work done.
  void sweepStep(int sweep, double shareDone);

  // The line for entry `done` of `total` after `elapsed` seconds.
  static std::string format(const std::string& command, int done, int total,
                            const std::string& name, double elapsedSeconds);
  static std::string formatSweep(const std::string& command, int sweep, int total, double shareDone,
                                 double elapsedSeconds);

 private:
  std::FILE* stream_;
  bool enabled_;
  std::string command_;
  int total_;
  int shownPercent_ = -1, shownSweep_ = 0;
  double elapsed() const;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace workbench
