// Program entry: the application object, the one main window, the message
// loop, then the window's destruction and the main unit's finalisation.
#include <cstdio>

#include "ui/application.h"
#include "workbench/MainUnit.h"
#include "workbench/command_line.h"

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
