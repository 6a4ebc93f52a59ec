// The tool's side of the checking process: requests out, lines back, and
// what a child that ends, hangs or runs out of time means for the copy it
// was checking.
#include "validation/loaded_checks.h"

#include <sstream>

#include "candidates/candidate_list.h"
#include "platform/child_process.h"
#include "platform/exception.h"
#include "validation/loaded_check_lines.h"

namespace validation {
namespace {

// A child that says nothing for this long, though no call of the routine
// is running over its limit, is stuck outside the routine (in a heap the
// routine broke, say). The longest test takes a few seconds.
constexpr unsigned kSilenceLimitMilliseconds = 120000;

std::string secondsText(unsigned milliseconds) {
  if (milliseconds % 1000 == 0) return std::to_string(milliseconds / 1000) + " s";
  return std::to_string(milliseconds) + " ms";
}

constexpr const char* kLeftHanging = "left the checking process hanging";

// Test failures leave the child as sound as before; anything else may not.
bool childStaysSound(const LoadedCheckOutcome& outcome) {
  return outcome.passed || outcome.reason.ends_with(" returned false");
}

}  // namespace

std::string didNotReturnReason(unsigned milliseconds) { return "did not return within " + secondsText(milliseconds); }

LoadedChecks::LoadedChecks(std::vector<LoadedFileIdentity> files, unsigned callTimeLimitMilliseconds)
    : limit_(callTimeLimitMilliseconds) {
  childArguments_ = {std::string(lines::kProcessOption), std::to_string(limit_)};
  for (LoadedFileIdentity& file : files) {
    childArguments_.push_back(std::move(file.path));
    childArguments_.push_back(std::move(file.sha256));
  }
}

LoadedChecks::~LoadedChecks() = default;

void LoadedChecks::endChild() { child_.reset(); }

LoadedCheckOutcome LoadedChecks::validate(std::size_t index, bool showErrorDialog, const MessageShower& showMessage) {
  return check(index, "validate " + std::to_string(index) + (showErrorDialog ? " 1\n" : " 0\n"), showMessage);
}

LoadedCheckOutcome LoadedChecks::preflight(std::size_t index) {
  return check(index, "preflight " + std::to_string(index) + "\n", {});
}

LoadedCheckOutcome LoadedChecks::check(std::size_t index, const std::string& request,
                                       const MessageShower& showMessage) {
  const std::size_t algorithm = index / candidates::kCopiesPerAlgorithm;
  if (const auto stuck = didNotReturn_.find(algorithm); stuck != didNotReturn_.end()) return stuck->second;
  if (child_ && childAlgorithm_ != algorithm) endChild();
  if (!child_) {
    try {
      child_ = std::make_unique<platform::ChildProcess>(platform::runningProgramPath(), childArguments_);
    } catch (const platform::Exception& e) {
      return {false, 0, std::string("could not be checked: the checking process did not start: ") + e.what()};
    }
    childAlgorithm_ = algorithm;
  }
  child_->write(request);  // a child that is gone says so below
  int runningTest = 0;
  for (;;) {
    std::string line;
    switch (child_->readLine(line, kSilenceLimitMilliseconds)) {
      case platform::ChildProcess::Read::Line:
        break;
      case platform::ChildProcess::Read::Ended: {
        const std::string how = child_->waitForEnd();
        endChild();
        return {false, runningTest, "ended the checking process (" + how + ")"};
      }
      case platform::ChildProcess::Read::TimedOut:
        endChild();
        return {false, runningTest, kLeftHanging};
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "test") {
      words >> runningTest;
    } else if (kind == "message") {
      if (showMessage) showMessage(lines::unescaped(line.substr(std::min<std::size_t>(line.size(), 8))), "Error");
    } else if (kind == "timeout") {
      endChild();
      const LoadedCheckOutcome outcome{false, runningTest, didNotReturnReason(limit_)};
      didNotReturn_[algorithm] = outcome;
      return outcome;
    } else if (kind == "stuck") {
      endChild();
      return {false, runningTest, kLeftHanging};
    } else if (kind == "done") {
      int passed = 0;
      LoadedCheckOutcome outcome;
      words >> passed >> outcome.failedTest;
      outcome.passed = passed == 1;
      std::string rest;
      std::getline(words, rest);
      if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
      outcome.reason = outcome.passed ? std::string() : lines::unescaped(rest);
      if (!childStaysSound(outcome)) endChild();
      return outcome;
    }
  }
}

}  // namespace validation
