// Program entry: the command line, read once here (help, version and usage
// errors end here, before any window exists), then the application object,
// the one main window with what the command line asked for, the message
// loop, the window's destruction and the main unit's finalisation.
#include <cstdio>
#include <string>
#include <vector>

#include "candidates/candidate_loader.h"
#include "ui/application.h"
#include "validation/loaded_checks.h"
#include "workbench/MainUnit.h"
#include "workbench/command_line.h"
#include "workbench/program_options.h"
#include "workbench/usage_and_version.h"

namespace {

// A display that cannot be opened: B and V runs need no one to see the
// window and go on offscreen; the window alone is no use without it.
bool goOnWithoutTheDisplay(const ui::Application& application, const workbench::Switches& switches) {
  if (application.displayFailure().empty()) return true;
  if (!switches.B && !switches.V) {
    std::fprintf(stderr, "tiltyard: %s\n", application.displayFailure().c_str());
    return false;
  }
  std::fprintf(stderr, "tiltyard: %s; running on the offscreen platform\n",
               application.displayFailure().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The tool's own child that checks loaded routines: no window, no options.
  if (validation::isLoadedCheckProcess(parameters)) return validation::runLoadedCheckProcess(parameters);
  const workbench::ProgramOptions options = workbench::parseProgramOptions(parameters);
  switch (options.action) {
    case workbench::ProgramOptions::Action::Help:
      std::fputs(workbench::usageText("tiltyard").c_str(), stdout);
      return 0;
    case workbench::ProgramOptions::Action::Version:
      std::fputs(workbench::versionText().c_str(), stdout);
      return 0;
    case workbench::ProgramOptions::Action::UsageError:
      std::fprintf(stderr, "tiltyard: %s (see tiltyard --help)\n", options.usageError.c_str());
      return workbench::kUsageErrorExitCode;
    case workbench::ProgramOptions::Action::Run:
      break;
  }
  const workbench::Switches& switches = options.switches;
  const bool batch = switches.B || switches.V;
  // In command-line mode standard error holds the tool's own lines: the
  // toolkit's debug, information and warning messages stay off it (its
  // critical and fatal ones still show). Set before the application object,
  // whose start-up says the first of them.
  if (batch || switches.C) ui::Application::keepToolkitNoticesQuiet();
  ui::Application application(argc, argv);
  if (!goOnWithoutTheDisplay(application, switches)) return 1;
  if (batch) std::fputs(workbench::ignoredParametersLine(options.ignored).c_str(), stderr);
  // People's own routines, loaded before the window exists and kept for
  // the whole process: the window's entries point into them. A file that
  // cannot be loaded ends the start before anything is run, deleted or
  // written.
  candidates::LoadedCandidates loaded;
  try {
    loaded = candidates::LoadedCandidates::load(options.candidateFiles);
  } catch (const candidates::CandidateLoadError& error) {
    if (batch || switches.C || application.offscreen())
      std::fprintf(stderr, "tiltyard: %s\n", error.what());
    else
      application.handleException(error);
    return 1;
  }
  if (!batch && !switches.C && application.offscreen()) {
    // Nothing to delete first: the window would only wait for a close
    // nobody can give.
    std::fputs(workbench::unseenWindowLine().c_str(), stderr);
    return 0;
  }
  int exitCode = 0;
  {
    TMainForm mainForm(options, &loaded);
    exitCode = application.run(mainForm);
  }
  FinalizeMainUnit();
  return exitCode;
}
