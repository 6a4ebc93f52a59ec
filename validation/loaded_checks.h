// Routines of people's own are validated, and checked before their first
// timing, in a child process of the tool: whatever such a routine does to
// the memory or the machine state of the process it runs in, the tool's own
// process goes on. The child calls every routine through the promise guard
// (promise_guard.h), with a time limit on every call, and reports each
// check's outcome back in lines; the tool's process only reads them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ChildProcess;
}

namespace validation {

// The limit on every call of a loaded routine, in validation and before
// timing alike.
inline constexpr unsigned kCallTimeLimitMilliseconds = 5000;
// "did not return within 5 s"
std::string didNotReturnReason(unsigned milliseconds = kCallTimeLimitMilliseconds);

struct LoadedCheckOutcome {
  bool passed = false;
  // Validation only: the test that returned false, or the one that ran when
  // the routine failed otherwise; 0 when none had started.
  int failedTest = 0;
  std::string reason;  // empty when passed

  bool operator==(const LoadedCheckOutcome&) const = default;
};

// A loaded file as the tool's process loaded it; the child loads the same
// file and refuses to check it when its bytes have changed since.
struct LoadedFileIdentity {
  std::string path;
  std::string sha256;
};

// The tool's side: one child at a time, started when a check needs it and
// kept for the copies of one algorithm; a copy that faulted, broke a
// promise or took the child down gets a fresh child for the next check.
// Entries are numbered as the loader lists them (files, their algorithms,
// copies a to d).
class LoadedChecks {
 public:
  explicit LoadedChecks(std::vector<LoadedFileIdentity> files,
                        unsigned callTimeLimitMilliseconds = kCallTimeLimitMilliseconds);
  ~LoadedChecks();
  LoadedChecks(const LoadedChecks&) = delete;
  LoadedChecks& operator=(const LoadedChecks&) = delete;

  // The 23 tests on loaded entry `index`. When showErrorDialog holds, the
  // first failing pair's message goes to showMessage (text, caption) in
  // this process, as ErrorTrap would show it.
  using MessageShower = std::function<void(const std::string& text, const std::string& caption)>;
  LoadedCheckOutcome validate(std::size_t index, bool showErrorDialog, const MessageShower& showMessage);
  // Every pair the timed loops will hand the routine, each call through
  // the guard: passed means it may be timed in this process.
  LoadedCheckOutcome preflight(std::size_t index);

 private:
  LoadedCheckOutcome check(std::size_t index, const std::string& request, const MessageShower& showMessage);
  void endChild();

  std::vector<std::string> childArguments_;
  unsigned limit_;
  std::unique_ptr<platform::ChildProcess> child_;
  std::size_t childAlgorithm_ = 0;
  // Algorithms of which a copy did not return: all their copies fail so.
  std::map<std::size_t, LoadedCheckOutcome> didNotReturn_;
};

// The child's side. True when the program's parameters start it as the
// checking process (the tool starts it so; nobody else needs to).
bool isLoadedCheckProcess(const std::vector<std::string>& parameters);
// Serves checks until the tool closes its input; the exit code.
int runLoadedCheckProcess(const std::vector<std::string>& parameters);

}  // namespace validation
