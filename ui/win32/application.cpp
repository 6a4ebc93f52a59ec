// The Win32 message loop behind the tool's application object, and the
// system's message box as the default error box.
#include "ui/application.h"

#include <windows.h>

#include "platform/module_version.h"
#include "ui/form.h"

namespace ui {
namespace {

HWND activeOwner() {
  HWND active = GetActiveWindow();
  return active ? active : nullptr;
}

}  // namespace

// The system's window library needs no start and keeps no state here.
struct Application::Native {};

detail::NativePart<Application::Native> Application::startToolkit(int, char**, std::string&) {
  return {nullptr, nullptr};
}

// The system's controls write nothing to standard error.
void Application::keepToolkitNoticesQuiet() {}

std::string Application::exeName() const { return platform::runningModuleFileName(); }

int Application::runLoop(Form& mainForm) {
  MSG message;
  while (!terminated_ && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(mainForm.widget(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return exitCode_;
}

// A desktop is always there.
bool Application::offscreen() const { return false; }

void Application::processMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The loop in run() ends on it; leave it for that loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Application::endLoop(int exitCode) { PostQuitMessage(exitCode); }

void Application::showErrorBox(const std::string& message) {
  MessageBoxA(activeOwner(), message.c_str(), title().c_str(), MB_OK | MB_ICONERROR);
}

void Application::showMessageBox(const char* text, const char* caption) {
  MessageBoxA(activeOwner(), text, caption, MB_OK);
}

}  // namespace ui
