// QApplication behind the tool's application object.
#include "ui/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "ui/form.h"
#include "ui/qt_bridge.h"

namespace ui {
namespace {

Application* current = nullptr;

bool platformChosen(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  return false;
}

void chooseOffscreenWithoutDisplay(int argc, char** argv) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool display = (x11 && *x11) || (wayland && *wayland);
  if (!display && !platformChosen(argc, argv)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

Application::Application(int argc, char** argv) : argc_(argc), argv_(argv, argv + argc) {
  for (int i = 1; i < argc; ++i) parameters_.emplace_back(argv[i]);
  argv_.push_back(nullptr);
  chooseOffscreenWithoutDisplay(argc, argv);
  qt_ = std::make_unique<QApplication>(argc_, argv_.data());
  // The main form ends the loop itself when it closes; a dialog or error box
  // closed before the loop runs must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application& Application::instance() { return *current; }

std::string Application::exeName() const {
  return detail::fromFileName(QCoreApplication::applicationFilePath());
}

std::string Application::title() const {
  return detail::fromFileName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

int Application::run(Form& mainForm) {
  mainForm.setCloseHandler([this] { terminate(); });
  mainForm.show();
  if (terminated_) return exitCode_;
  return QApplication::exec();
}

bool Application::offscreen() const { return QGuiApplication::platformName() == "offscreen"; }

void Application::processMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::terminate(int exitCode) {
  terminated_ = true;
  exitCode_ = exitCode;
  QCoreApplication::exit(exitCode);
}

void Application::handleException(const std::exception& error) {
  const std::string message = error.what();
  if (errorReporter_) {
    errorReporter_(message);
    return;
  }
  QMessageBox box(QMessageBox::Critical, detail::toDisplay(title()), detail::toDisplay(message),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void Application::messageBox(const char* text, const char* caption) {
  if (messagePresenter_) {
    messagePresenter_(text, caption);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(caption), QString::fromLatin1(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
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
