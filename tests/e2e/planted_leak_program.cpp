// tiltyard_planted_leak KIND: the tool's window with a leak planted on
// purpose in a command, for the leak check of the debug configuration. It
// builds the application and TMainForm as the tool does, then clicks
// "Validate" through the window toolkit's event dispatch (a posted message,
// a mouse click on the button, its clicked signal), where the click handler
// leaks memory of the given KIND and runs the real command; then it ends as
// the tool ends. KIND "none" plants nothing: the run must end clean.
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/application.h"
#include "workbench/MainUnit.h"

namespace {

constexpr unsigned kClickValidate = kFirstPrivateMessage + 100;

// Where a pointer is kept for a moment so that the allocation is not
// optimised away; cleared at once, which leaves the block unreachable.
void* volatile lastBlock = nullptr;

[[gnu::noinline]] void plantLeak(const std::string& kind) {
  if (kind == "array") {
    lastBlock = new char[4096];
  } else if (kind == "string") {
    lastBlock = new std::string(3000, 'x');
  } else if (kind == "vector") {
    lastBlock = new std::vector<int>(1000, 7);
  } else if (kind == "malloc") {
    lastBlock = std::malloc(2500);
    std::memset(lastBlock, 1, 2500);
  } else if (kind == "qobject") {
    lastBlock = new QObject;
  }
  lastBlock = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "none";
  int qtArgc = 1;  // the tool without switches: the window waits for the click
  ui::Application application(qtArgc, argv);
  int exitCode = 0;
  {
    TMainForm mainForm;
    mainForm.ValidateButton->OnClick = [&](ui::Component* sender) {
      plantLeak(kind);
      mainForm.ValidateButtonClick(sender);
      application.terminate(0);
    };
    mainForm.setMessageHandler(kClickValidate, [&](ui::TMessage&) {
      QTest::mouseClick(mainForm.ValidateButton->widget(), Qt::LeftButton);
    });
    mainForm.postMessage(kClickValidate, 0, 0);
    exitCode = application.run(mainForm);
  }
  FinalizeMainUnit();
  return exitCode;
}
