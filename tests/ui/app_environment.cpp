// The shared application environment of the window tests.
#include "tests/ui/app_environment.h"

namespace testsupport {
namespace {

std::vector<std::string> reportedErrors;
std::vector<std::string> shownMessages;

}  // namespace

void AppEnvironment::SetUp() {
  for (std::string& arg : args_) argv_.push_back(arg.data());
  application_ = std::make_unique<ui::Application>(static_cast<int>(argv_.size()), argv_.data());
  application_->setErrorReporter([](const std::string& message) { reportedErrors.push_back(message); });
  application_->setMessagePresenter(
      [](const std::string& text, const std::string&) { shownMessages.push_back(text); });
}

void AppEnvironment::TearDown() { application_.reset(); }

std::vector<std::string> takeReportedErrors() { return std::exchange(reportedErrors, {}); }
std::vector<std::string> takeShownMessages() { return std::exchange(shownMessages, {}); }

}  // namespace testsupport
