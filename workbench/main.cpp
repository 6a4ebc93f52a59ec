// Program entry: the command line first (help, version and usage errors end
// here, before any window exists), then the application object, the one
// main window, the message loop, the window's destruction and the main
// unit's finalisation.
#include <cstdio>
#include <string>
#include <vector>

#include "ui/application.h"
#include "workbench/MainUnit.h"
#include "workbench/command_line.h"
#include "workbench/program_options.h"

namespace {

// A display that cannot be opened: B and V runs need no one to see the
// window and go on offscreen; the window alone is no use without it.
bool goOnWithoutTheDisplay(const ui::Application& application) {
  if (application.displayFailure().empty()) return true;
  const workbench::Switches switches = workbench::parseSwitches(application.parameters());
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
  ui::Application application(argc, argv);
  if (!goOnWithoutTheDisplay(application)) return 1;
  int exitCode = 0;
  {
    TMainForm mainForm;
    exitCode = application.run(mainForm);
  }
  FinalizeMainUnit();
  return exitCode;
}
