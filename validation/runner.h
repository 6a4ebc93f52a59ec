// The runner's building block: the whole catalogue against the candidate in
// CompareStrFunction, stopping at the first test that fails.
#pragma once

namespace validation {

struct CatalogueOutcome {
  int failedTest = 0;  // number of the first test that returned false; 0: all passed
  bool passed() const { return failedTest == 0; }
};

// Calls Validate1 to Validate23 in order and stops at the first false. The
// whole run is one processor-fault guard: a fault anywhere in it becomes
// platform::ProcessorFault. Every exception passes out to the caller, which
// records the verdict "Failed". Afterwards the x87 unit is clean again with
// the process control word, whatever the candidate left there. When
// runningTest is given, it holds the number of each test as that test
// starts, so a caller that catches an exception knows which test raised it;
// onTestStart, when given, is called with that number too.
CatalogueOutcome runValidationCatalogue(int* runningTest = nullptr, void (*onTestStart)(int) = nullptr);

}  // namespace validation
