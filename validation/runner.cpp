// Runs the catalogue under one processor-fault guard.
#include "validation/runner.h"

#include "platform/fault_guard.h"
#include "platform/x87_control.h"
#include "validation/catalogue.h"
#include "validation/catalogue_scratch.h"

namespace validation {
namespace {

// A candidate that fails early may still have left the x87 stack full; the
// next candidate's register tests, and any arithmetic of the window, must
// not pay for it.
struct CleanX87OnExit {
  CleanX87OnExit() = default;
  CleanX87OnExit(const CleanX87OnExit&) = delete;
  CleanX87OnExit& operator=(const CleanX87OnExit&) = delete;
  ~CleanX87OnExit() { platform::restoreCleanX87State(); }
};

}  // namespace

const std::array<ValidationTest, kValidationTestCount>& validationTests() {
  static constexpr std::array<ValidationTest, kValidationTestCount> kTests = {
      Validate1,  Validate2,  Validate3,  Validate4,  Validate5,  Validate6,
      Validate7,  Validate8,  Validate9,  Validate10, Validate11, Validate12,
      Validate13, Validate14, Validate15, Validate16, Validate17, Validate18,
      Validate19, Validate20, Validate21, Validate22, Validate23};
  return kTests;
}

CatalogueOutcome runValidationCatalogue(int* runningTest, void (*onTestStart)(int)) {
  CleanX87OnExit cleanAfterwards;
  // Outside the guard: released however the run ends.
  CatalogueScratch scratch;
  CatalogueScratchInstallation installed(scratch);
  return platform::guarded([runningTest, onTestStart] {
    CatalogueOutcome outcome;
    const auto& tests = validationTests();
    for (int i = 0; i < kValidationTestCount; ++i) {
      if (runningTest) *runningTest = i + 1;
      if (onTestStart) onTestStart(i + 1);
      if (!tests[i]()) {
        outcome.failedTest = i + 1;
        break;
      }
    }
    return outcome;
  });
}

}  // namespace validation
