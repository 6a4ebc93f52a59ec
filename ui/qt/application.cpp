// QApplication behind the tool's application object: the platform it runs
// on, what the toolkit says while it starts, and its message loop and boxes.
#include "ui/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "ui/form.h"
#include "ui/qt/qt_bridge.h"

namespace ui {

struct Application::Native {
  int argc;  // Qt keeps a reference to the argument count
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  std::unique_ptr<QApplication> qt;
};

namespace {

// Where the user named the window platform: the index of the argument that
// holds the name, 0 when it is not given on the command line.
int platformArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return i + 1;
  return 0;
}

bool platformChosen(int argc, char** argv) {
  return std::getenv("QT_QPA_PLATFORM") || platformArgument(argc, argv) != 0;
}

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void chooseOffscreenWithoutDisplay(int argc, char** argv) {
  const bool display = !environmentText("DISPLAY").empty() || !environmentText("WAYLAND_DISPLAY").empty();
  if (!display && !platformChosen(argc, argv)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The toolkit aborts the process when the platform it was asked for cannot
// start. Given a list, it tries each in turn, so the offscreen platform goes
// last in it, and the application says afterwards what it could not open.
// Returns the platform asked for ("" for the toolkit's own choice by the
// display variables) and makes the arguments or the environment name the
// list.
std::string askForOffscreenAsTheLastResort(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  if (const int at = platformArgument(static_cast<int>(argv.size()), argv.data())) {
    const std::string asked = arguments[at];
    arguments[at] += ";offscreen";
    return asked;
  }
  if (const char* chosen = std::getenv("QT_QPA_PLATFORM")) {
    const std::string asked = chosen;
    if (asked != "offscreen") setenv("QT_QPA_PLATFORM", (asked + ";offscreen").c_str(), 1);
    return asked;
  }
  // The toolkit's own order: Wayland first where a Wayland display is named.
  setenv("QT_QPA_PLATFORM",
         environmentText("WAYLAND_DISPLAY").empty() ? "xcb;offscreen" : "wayland;xcb;offscreen", 1);
  return "";
}

std::string unusableDisplayMessage(const std::string& asked) {
  const std::string x11 = environmentText("DISPLAY");
  const std::string wayland = environmentText("WAYLAND_DISPLAY");
  if (asked.empty() || asked.rfind("xcb", 0) == 0)
    if (!x11.empty()) return "cannot open the display \"" + x11 + "\"";
  if (asked.empty() || asked.rfind("wayland", 0) == 0)
    if (!wayland.empty()) return "cannot open the Wayland display \"" + wayland + "\"";
  if (asked.empty()) return "cannot open a display";
  return "cannot start the window platform \"" + asked + "\"";
}

// What the toolkit says while it starts, kept until it is known whether it
// matters: after a fall back to the offscreen platform only the
// application's own line is shown.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage> startMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  startMessages.push_back({type, context.category ? context.category : "", text});
}

// The X libraries write the server's refusal straight to standard error;
// what they write while the toolkit starts is held in a file the same way.
class HeldStandardError {
 public:
  HeldStandardError() : file_(std::tmpfile()) {
    std::fflush(stderr);
    if (file_) saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~HeldStandardError() { release(false); }
  HeldStandardError(const HeldStandardError&) = delete;
  HeldStandardError& operator=(const HeldStandardError&) = delete;

  void release(bool show) {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
      if (show) {
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
          std::fwrite(buffer, 1, n, stderr);
      }
    }
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
  int saved_ = -1;
};

// The toolkit's messages of the kinds command-line mode keeps off standard
// error are dropped; the others go where they went before.
QtMessageHandler noticesPassedOn = nullptr;

void dropNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  if (noticesPassedOn) {
    noticesPassedOn(type, context, text);
    return;
  }
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

}  // namespace

void Application::keepToolkitNoticesQuiet() {
  const QtMessageHandler previous = qInstallMessageHandler(dropNotices);
  if (previous != dropNotices) noticesPassedOn = previous;
}

detail::NativePart<Application::Native> Application::startToolkit(int argc, char** argv,
                                                                   std::string& displayFailure) {
  auto native = detail::makeNative<Native>(Native{argc, {argv, argv + argc}, {}, {}});
  chooseOffscreenWithoutDisplay(argc, argv);
  const bool offscreenAsked = environmentText("QT_QPA_PLATFORM") == "offscreen" &&
                              platformArgument(argc, argv) == 0;
  std::string asked;
  if (!offscreenAsked) asked = askForOffscreenAsTheLastResort(native->arguments);
  for (std::string& argument : native->arguments) native->argv.push_back(argument.data());
  native->argv.push_back(nullptr);

  startMessages.clear();
  const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
  std::optional<HeldStandardError> heldOutput;
  if (!offscreenAsked) heldOutput.emplace();
  native->qt = std::make_unique<QApplication>(native->argc, native->argv.data());
  qInstallMessageHandler(previous);
  const bool fellBack =
      !offscreenAsked && asked.rfind("offscreen", 0) != 0 && QGuiApplication::platformName() == "offscreen";
  if (heldOutput) heldOutput->release(!fellBack);
  if (fellBack) {
    displayFailure = unusableDisplayMessage(asked);
  } else {
    // On the offscreen platform nobody sees a window: the toolkit's start-up
    // notices (a runtime folder it had to choose, say) would only bury the
    // tool's own line. Its errors still show.
    const bool unseen = QGuiApplication::platformName() == "offscreen";
    for (const HeldMessage& message : startMessages) {
      if (unseen && (message.type == QtDebugMsg || message.type == QtInfoMsg || message.type == QtWarningMsg)) continue;
      const QByteArray category = QByteArray::fromStdString(message.category);
      const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
      if (previous)
        previous(message.type, context, message.text);
      else
        std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
  startMessages.clear();
  // The main form ends the loop itself when it closes; a dialog or error box
  // closed before the loop runs must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  return native;
}

std::string Application::exeName() const {
  return detail::fromFileName(QCoreApplication::applicationFilePath());
}

int Application::runLoop(Form&) { return QApplication::exec(); }

bool Application::offscreen() const { return QGuiApplication::platformName() == "offscreen"; }

void Application::processMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::endLoop(int exitCode) { QCoreApplication::exit(exitCode); }

void Application::showErrorBox(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, detail::toDisplay(title()), detail::toDisplay(message),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void Application::showMessageBox(const char* text, const char* caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(caption), QString::fromLatin1(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace ui
