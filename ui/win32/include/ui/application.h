// The application object: runs the message loop of the main form, and
// reports errors that escape a command in the default error box, after which
// the window stays usable. Win32 backend: the interface of the Qt one; a
// desktop is always there, so offscreen() is false.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Form;

class Application {
 public:
  Application(int argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object; exists while an Application is alive.
  static Application& instance();

  // Command-line parameters after the program's own path, as given.
  const std::vector<std::string>& parameters() const { return parameters_; }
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
  // Empty: a desktop is always there (on Linux this names a display that
  // could not be opened).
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

 private:
  std::vector<std::string> parameters_;
  std::string displayFailure_;
  bool terminated_ = false;
  int exitCode_ = 0;
  ErrorReporter errorReporter_;
  MessagePresenter messagePresenter_;
};

// Runs a handler the way an event of the window runs it: an error that
// escapes it goes to the default error box instead of the message loop.
void dispatch(const std::function<void()>& handler);

}  // namespace ui
