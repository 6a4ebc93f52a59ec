// The shared application environment of the window tests.
#include "tests/ui/app_environment.h"

namespace testsupport {
namespace {

// Starts the one ui::Application of the test program and collects reported errors and shown boxes
// in two lists, which the take functions hand over and empty.
std::vector<std::string> reportedErrors;
std::vector<ShownBox> shownBoxes;

}  // namespace

void AppEnvironment::SetUp() {
  // argv_ points into the strings of args_, so args_ must stay unchanged while the application
  // lives.
  for (std::string& arg : args_) argv_.push_back(arg.data());
  application_ = std::make_unique<ui::Application>(static_cast<int>(argv_.size()), argv_.data());
  application_->setErrorReporter([](const std::string& message) { reportedErrors.push_back(message); });
  recordShownBoxes();
}

void recordShownBoxes() {
  ui::Application::instance().setMessagePresenter(
      [](const std::string& text, const std::string& caption) { shownBoxes.push_back({text, caption}); });
}

void AppEnvironment::TearDown() { application_.reset(); }

std::vector<std::string> takeReportedErrors() { return std::exchange(reportedErrors, {}); }
std::vector<ShownBox> takeShownBoxes() { return std::exchange(shownBoxes, {}); }

}  // namespace testsupport
