// The checking process: loads the tool's --candidate files again, then
// serves the tool's requests one at a time, every call of a routine through
// the promise guard, while a watch thread ends the process when one call
// runs past the limit.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <thread>

#include "benchmark/data_sets.h"
#include "benchmark/timed_pairs.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_loader.h"
#include "platform/child_process.h"
#include "platform/fault_guard.h"
#include "platform/sha256.h"
#include "validation/candidate_call.h"
#include "validation/loaded_check_lines.h"
#include "validation/loaded_checks.h"
#include "validation/promise_guard.h"
#include "validation/runner.h"
#include "validation/validation_sink.h"

namespace validation {
namespace {

void say(const std::string& line) { platform::writeToParent(line + "\n"); }
// Without allocating: for the watch thread, while the heap may be locked.
void say(const char* shortLine) { platform::writeToParent(shortLine); }

void sayDone(bool passed, int failedTest, const std::string& reason) {
  say("done " + std::string(passed ? "1 " : "0 ") + std::to_string(failedTest) + " " + lines::escaped(reason));
}

// ErrorTrap's message box, shown by the tool.
class ParentSink final : public ValidationSink {
 public:
  bool show = false;
  bool showErrorDialogChecked() override { return show; }
  void showMessageBox(const char* text, const char*) override { say("message " + lines::escaped(text)); }
};

// Set while a request is served.
std::atomic<bool> serving{false};

// One call that has not come back within the limit ends the process: the
// routine runs on in it, and nothing it could still do matters. So does a
// request that makes no call for as long: the process is stuck outside
// the routine, in a heap the routine broke, say. The lines said here are
// short enough to need no allocation.
void watchCalls(unsigned milliseconds) {
  using Clock = std::chrono::steady_clock;
  std::thread([milliseconds] {
    std::uint32_t watched = guardedCallsStarted() + guardedCallsEnded();
    Clock::time_point since = Clock::now();
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::uint32_t started = guardedCallsStarted();
      const bool inside = started != guardedCallsEnded();
      const std::uint32_t progress = started + guardedCallsEnded();
      if (progress != watched || (!inside && !serving.load())) {
        watched = progress;
        since = Clock::now();
      } else if (Clock::now() - since >= std::chrono::milliseconds(milliseconds)) {
        say(inside ? "timeout\n" : "stuck\n");
        std::_Exit(3);
      }
    }
  }).detach();
}

void buildDataSetsOnce() {
  static bool built = false;
  if (built) return;
  buildDataSets();
  built = true;
}

void validateEntry(bool showDialog) {
  ParentSink sink;
  sink.show = showDialog;
  ScopedValidationSink installed(sink);
  int runningTest = 0;
  try {
    const CatalogueOutcome outcome =
        runValidationCatalogue(&runningTest, [](int test) { say("test " + std::to_string(test)); });
    if (outcome.passed()) sayDone(true, 0, "");
    else sayDone(false, outcome.failedTest, "Validate" + std::to_string(outcome.failedTest) + " returned false");
  } catch (const std::exception& e) {
    sayDone(false, runningTest, e.what());
  }
}

void preflightEntry() {
  const std::vector<benchmark::ReferencePair> pairs = benchmark::timedPairs();
  try {
    platform::guarded([&pairs] {
      for (const benchmark::ReferencePair& pair : pairs) callCandidate(pair.first, pair.second);
    });
    sayDone(true, 0, "");
  } catch (const std::exception& e) {
    sayDone(false, 0, e.what());
  }
}

}  // namespace

bool isLoadedCheckProcess(const std::vector<std::string>& parameters) {
  return !parameters.empty() && parameters[0] == lines::kProcessOption;
}

int runLoadedCheckProcess(const std::vector<std::string>& parameters) {
  // <option> <call limit in ms> then a path and its SHA-256 for each file.
  if (parameters.size() < 2 || parameters.size() % 2 != 0) {
    std::fputs("tiltyard: the checking process is started by tiltyard itself\n", stderr);
    return 2;
  }
  const unsigned limit = static_cast<unsigned>(std::strtoul(parameters[1].c_str(), nullptr, 10));
  std::vector<std::string> paths;
  for (std::size_t i = 2; i < parameters.size(); i += 2) {
    if (platform::fileSha256Hex(parameters[i]) != parameters[i + 1]) {
      std::fprintf(stderr, "tiltyard: Candidate file %s: changed since tiltyard loaded it\n", parameters[i].c_str());
      return 2;
    }
    paths.push_back(parameters[i]);
  }
  candidates::LoadedCandidates loaded;
  try {
    loaded = candidates::LoadedCandidates::load(paths);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tiltyard: %s\n", e.what());
    return 2;
  }
  watchCalls(limit);
  std::string request;
  while (platform::readLineFromParent(request)) {
    std::istringstream words(request);
    std::string kind;
    std::size_t index = 0;
    int showDialog = 0;
    words >> kind >> index >> showDialog;
    if (index >= loaded.entries().size()) {
      sayDone(false, 0, "no such loaded entry");
      continue;
    }
    // Built before the watch counts the request: building makes no call.
    if (kind == "preflight") buildDataSetsOnce();
    CompareStrFunction = guardCallsOf(loaded.entries()[index].function);
    serving = true;
    if (kind == "validate") validateEntry(showDialog == 1);
    else if (kind == "preflight") preflightEntry();
    else sayDone(false, 0, "unknown request");
    serving = false;
  }
  return 0;
}

}  // namespace validation
