#include "workbench/command_line_mode.h"

#include <cstdio>

#include "figures/spread.h"
#include "platform/text_file.h"
#include "platform/terminal.h"
#include "reports/report_file.h"
#include "ui/application.h"
#include "workbench/command_line.h"
#include "workbench/machine_facts.h"

namespace workbench {

void CommandLineMode::reportErrorsOnStandardErrorWhenUnattended() const {
  ui::Application& application = ui::Application::instance();
  const Switches& switches = options_.switches;
  if (!(switches.B || switches.V) || !application.offscreen()) return;
  // Nobody can close an error box here, from start-up to the end of the
  // batch: say it on standard error and end with a failure code instead of
  // waiting for ever.
  application.setErrorReporter([&application](const std::string& message) {
    std::fprintf(stderr, "tiltyard: %s\n", message.c_str());
    application.terminate(1);
  });
}

void CommandLineMode::run(CommandLineWindow& window, const std::string& validationFileName,
                          const std::string& benchmarkFileName) {
  // The program's entry has turned away help, version and usage errors.
  const Switches& switches = options_.switches;
  if (options_.action == ProgramOptions::Action::Run) rounds_ = options_.rounds;
  if (switches.C) {
    // Each run record goes with its report file.
    std::vector<std::string> files;
    for (const std::string& name : {validationFileName, benchmarkFileName})
      for (const std::string& file : {name, reports::recordFileName(name)}) files.push_back(file);
    clearPending_ = std::move(files);
    if (!(switches.B || switches.V) || options_.candidateFiles.empty()) clearOldReportsBeforeWriting();
  }
  ui::Application& application = ui::Application::instance();
  if (!switches.B && !switches.V) {
    // Nobody could see the window, let alone close it.
    if (application.offscreen()) {
      std::fputs(unseenWindowLine().c_str(), stderr);
      application.terminate(0);
    }
    return;
  }
  running_ = true;
  if (switches.B) std::fputs(timingSpoilersLine(timingSpoilers()).c_str(), stderr);
  window.showBeforeBatch();
  const bool recordWritten = window.runBatch(switches.B);
  running_ = false;
  application.terminate(recordWritten ? 0 : kRecordNotWrittenExitCode);
}

void CommandLineMode::clearOldReportsBeforeWriting() {
  // A file that cannot be deleted stays; the run goes on.
  for (const std::string& file : clearPending_)
    if (platform::fileExists(file)) platform::deleteFile(file);
  clearPending_.clear();
}

BatchSettings CommandLineMode::batchSettings() const {
  BatchSettings settings;
  settings.rounds = rounds_;
  // The window's own "Benchmark All" keeps the rounds; a command line may
  // ask for another schedule.
  if (running_) {
    settings.schedule = options_.schedule.value_or(defaultSchedule(rounds_));
    settings.seed = options_.seed;
    // A progress line only where someone watches it.
    settings.showProgress = platform::standardErrorIsTerminal();
  }
  return settings;
}

void CommandLineMode::benchmarkEnded(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) const {
  if (!running_) return;
  // On standard error: what the intervals separate where there are any,
  // else the entries whose figures spread too much.
  std::string ending = rankingLine(batch, entries);
  if (ending.empty())
    ending = unstableEntriesParagraph(unstableEntries(batch, entries), rounds_, figures::kUnstableSpreadPercent);
  std::fputs(ending.c_str(), stderr);
}

}  // namespace workbench
