// Command-line mode: what a window started with parameters does once its
// message loop runs. C deletes the old report files first; B runs
// "Benchmark All" and V "Validate All" (B wins), each once with its
// progress on standard error, and then the process ends. Where nobody can
// see the window, its errors and the start without a batch end the process
// too.
#pragma once

#include <string>
#include <vector>

#include "workbench/batch_runs.h"
#include "workbench/program_options.h"

namespace workbench {

// What command-line mode needs of the window.
class CommandLineWindow {
 public:
  virtual ~CommandLineWindow() = default;
  // Shows the window and paints it once with input refused, so that the
  // run's progress shows.
  virtual void showBeforeBatch() = 0;
  // Runs "Benchmark All" (true) or "Validate All" to its end as a click of
  // its button; false when the run block went out without its record.
  virtual bool runBatch(bool benchmark) = 0;
};

class CommandLineMode {
 public:
  explicit CommandLineMode(ProgramOptions options) : options_(std::move(options)) {}

  // Whether the program was given parameters: then the window posts
  // itself WM_POSTPROCESSING at start-up.
  bool wanted() const { return options_.anyParameters; }
  // With B or V on the offscreen platform, errors from start-up on go to
  // standard error and end the process with exit code 1.
  void reportErrorsOnStandardErrorWhenUnattended() const;
  // The run itself (WM_POSTPROCESSING), given the report files of C.
  void run(CommandLineWindow& window, const std::string& validationFileName,
           const std::string& benchmarkFileName);

  // Just before the batch's run block is written: with C in a run that
  // loads routines of people's own, the old report files go now, once the
  // results they make room for are in, so that nothing a run does before
  // can lose them. Does nothing otherwise, and once only.
  void clearOldReportsBeforeWriting();

  // True while the batch that run() started runs.
  bool running() const { return running_; }
  // The next batch's rounds, schedule, seed and progress: the window's own
  // run takes one round in list order, a command-line one what was asked.
  BatchSettings batchSettings() const;
  // After a benchmark run: when command-line mode started it, the line
  // that ends it on standard error.
  void benchmarkEnded(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) const;

 private:
  const ProgramOptions options_;
  bool running_ = false;
  // The files C deletes when the run block is written; empty once done.
  std::vector<std::string> clearPending_;
  int rounds_ = 1;
};

}  // namespace workbench
