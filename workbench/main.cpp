// Program entry: the application object, the one main window, the message
// loop, then the window's destruction and the main unit's finalisation.
#include "ui/application.h"
#include "workbench/MainUnit.h"

int main(int argc, char** argv) {
  ui::Application application(argc, argv);
  int exitCode = 0;
  {
    TMainForm mainForm;
    exitCode = application.run(mainForm);
  }
  FinalizeMainUnit();
  return exitCode;
}
