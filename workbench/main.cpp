// Program entry: the command line first (help, version and usage errors end
// here, before any window exists), then the application object, the one
// main window, the message loop, the window's destruction and the main
// unit's finalisation.
#include <cstdio>
#include <string>
#include <vector>

#include "ui/application.h"
#include "workbench/MainUnit.h"
#include "workbench/program_options.h"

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
  int exitCode = 0;
  {
    TMainForm mainForm;
    exitCode = application.run(mainForm);
  }
  FinalizeMainUnit();
  return exitCode;
}
