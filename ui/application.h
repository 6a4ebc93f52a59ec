// The application object: creates the toolkit, runs the message loop of the
// main form, and reports errors that escape a command in the default error
// box, after which the window stays usable.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/native.h"

namespace ui {

class Form;

class Application {
 public:
  // Qt: without an X or Wayland display, and unless the user chose a
  // platform, the window runs on Qt's offscreen platform, so unattended runs
  // work on machines without a screen. A display or platform that cannot be
  // opened does not abort the process: see displayFailure().
  Application(int argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object; exists while an Application is alive.
  static Application& instance();

  // From now on the toolkit's debug, information and warning messages are
  // dropped; critical and fatal ones still reach standard error. For
  // command-line mode, whose standard error carries the tool's own lines;
  // may be called before the application object exists.
  static void keepToolkitNoticesQuiet();

  // The options the window toolkit reads from the command line on its own
  // (with one dash or two, the name given here without them): those that
  // take the next parameter as their value and those that stand alone. The
  // program's own reading passes over them and their values.
  enum class ToolkitOption { None, Flag, WithValue };
  static ToolkitOption toolkitOption(std::string_view name);
  // Full path of the running executable.
  std::string exeName() const;
  // The name shown in the captions of the error box.
  std::string title() const;

  // Shows the main form and runs the message loop until the form is closed
  // or terminate() is called; returns the process exit code.
  int run(Form& mainForm);
  // Handles the messages that are waiting, once, and returns.
  void processMessages();
  // Ends the message loop once the current handler has returned; run()
  // then returns the exit code.
  void terminate(int exitCode = 0);
  bool terminated() const { return terminated_; }
  // True on the offscreen platform, where nobody can see or close a box.
  bool offscreen() const;
  // Empty, unless the display or window platform asked for could not be
  // opened: then the application runs on the offscreen platform in its
  // place, and this says what failed ("cannot open the display ":99"").
  // Always empty on Windows, where a desktop is always there.
  const std::string& displayFailure() const { return displayFailure_; }

  // The default report of an error that escaped a command: an error box
  // with the error's text.
  void handleException(const std::exception& error);
  // A modal box with the text, the caption and one OK button. Both are
  // zero-terminated: a text holding a zero byte shows up to that byte.
  void messageBox(const char* text, const char* caption);

  // Unattended runs and tests replace the two modal boxes; an empty
  // function puts the box back.
  using ErrorReporter = std::function<void(const std::string& message)>;
  void setErrorReporter(ErrorReporter reporter) { errorReporter_ = std::move(reporter); }
  using MessagePresenter = std::function<void(const std::string& text, const std::string& caption)>;
  void setMessagePresenter(MessagePresenter presenter) { messagePresenter_ = std::move(presenter); }

  struct Native;

 private:
  // What the backend does: starts the toolkit (saying what display could
  // not be opened, if any), runs the message loop of the shown main form
  // until it is ended, ends it, and shows the two boxes.
  static detail::NativePart<Native> startToolkit(int argc, char** argv, std::string& displayFailure);
  int runLoop(Form& mainForm);
  void endLoop(int exitCode);
  void showErrorBox(const std::string& message);
  void showMessageBox(const char* text, const char* caption);

  std::string displayFailure_;
  detail::NativePart<Native> native_;
  bool terminated_ = false;
  int exitCode_ = 0;
  ErrorReporter errorReporter_;
  MessagePresenter messagePresenter_;
};

// Runs a handler the way an event of the window runs it: an error that
// escapes it goes to the default error box instead of the message loop.
void dispatch(const std::function<void()>& handler);

}  // namespace ui
