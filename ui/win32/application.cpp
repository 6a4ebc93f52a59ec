// The Win32 message loop behind the tool's application object, and the
// system's message box as the default error box.
#include "ui/application.h"

#include <windows.h>

#include <stdexcept>

#include "platform/module_version.h"
#include "ui/form.h"

namespace ui {
namespace {

Application* current = nullptr;

HWND activeOwner() {
  HWND active = GetActiveWindow();
  return active ? active : nullptr;
}

}  // namespace

Application::Application(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) parameters_.emplace_back(argv[i]);
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application& Application::instance() { return *current; }

std::string Application::exeName() const { return platform::runningModuleFileName(); }

std::string Application::title() const {
  std::string name = exeName();
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

int Application::run(Form& mainForm) {
  mainForm.setCloseHandler([this] { terminate(); });
  mainForm.show();
  if (terminated_) return exitCode_;
  MSG message;
  while (!terminated_ && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(mainForm.widget(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return exitCode_;
}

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

void Application::terminate(int exitCode) {
  terminated_ = true;
  exitCode_ = exitCode;
  PostQuitMessage(exitCode);
}

void Application::handleException(const std::exception& error) {
  const std::string message = error.what();
  if (errorReporter_) {
    errorReporter_(message);
    return;
  }
  MessageBoxA(activeOwner(), message.c_str(), title().c_str(), MB_OK | MB_ICONERROR);
}

void Application::messageBox(const char* text, const char* caption) {
  if (messagePresenter_) {
    messagePresenter_(text, caption);
    return;
  }
  MessageBoxA(activeOwner(), text, caption, MB_OK);
}

void dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Application::instance().handleException(error);
  } catch (...) {
    Application::instance().handleException(std::runtime_error("Unknown error"));
  }
}

}  // namespace ui
