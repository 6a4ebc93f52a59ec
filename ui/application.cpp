// The application object's rules on every system: the one instance, the
// program's name, the loop's end, and where an error of a command goes.
#include "ui/application.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "ui/form.h"

namespace ui {
namespace {

Application* current = nullptr;

// Qt's names. The Windows build passes over the same ones, so that one
// command line means the same on both systems.
constexpr std::array<std::string_view, 13> kOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "graphicssystem"};
constexpr std::array<std::string_view, 7> kFlags = {"reverse", "widgetcount",   "nograb",     "dograb",
                                                    "sync",    "qmljsdebugger", "testability"};

}  // namespace

Application::ToolkitOption Application::toolkitOption(std::string_view name) {
  if (std::find(kOptionsWithValue.begin(), kOptionsWithValue.end(), name) != kOptionsWithValue.end())
    return ToolkitOption::WithValue;
  if (std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end()) return ToolkitOption::Flag;
  return ToolkitOption::None;
}

Application::Application(int argc, char** argv) : native_(startToolkit(argc, argv, displayFailure_)) {
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application& Application::instance() { return *current; }

// The executable's file name without its folder and its last extension.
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
  return runLoop(mainForm);
}

void Application::terminate(int exitCode) {
  terminated_ = true;
  exitCode_ = exitCode;
  endLoop(exitCode);
}

void Application::handleException(const std::exception& error) {
  const std::string message = error.what();
  if (errorReporter_) {
    errorReporter_(message);
    return;
  }
  showErrorBox(message);
}

void Application::messageBox(const char* text, const char* caption) {
  if (messagePresenter_) {
    messagePresenter_(text, caption);
    return;
  }
  showMessageBox(text, caption);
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
