// The check before a loaded routine's first timing: every way a routine can
// harm the timed loop, or never let it end, fails it with its reason, and
// the process carries on as before.
#include <gtest/gtest.h>

#include <string>

#include "candidates/CompareStr.h"
#include "tests/benchmark/test_support.h"
#include "tests/support/misbehaving_candidates.h"
#include "validation/preflight.h"

namespace {

struct Case {
  const char* label;
  TCompareStrFunction candidate;
  unsigned timeLimit;
  std::string reason;  // empty: passes
};

TEST(Preflight, FailsEveryRoutineThatWouldHarmTheTimedLoopAndPassesTheBaseline) {
  testsupport::buildDataSets();
  const unsigned normal = validation::kPreflightTimeLimitMilliseconds;
  const Case cases[] = {
      {"baseline", CompareStr, normal, ""},
      {"access violation", misbehavingReadsNull, normal, "Access violation at address 00000000"},
      {"EBX", misbehavingChangesEBX, normal, "changed EBX, ESI or EDI"},
      {"ESI", misbehavingChangesESI, normal, "changed EBX, ESI or EDI"},
      {"EDI", misbehavingChangesEDI, normal, "changed EBX, ESI or EDI"},
      {"direction flag", misbehavingSetsDirectionFlag, normal, "left the direction flag set"},
      {"x87", misbehavingLeavesX87Full, normal, "left the x87 register stack full (no EMMS after MMX)"},
      {"endless loop", misbehavingNeverReturns, 200, "did not return within 200 ms"},
      {"baseline afterwards", CompareStr, normal, ""},
  };
  const TCompareStrFunction saved = CompareStrFunction;
  for (const Case& c : cases) {
    CompareStrFunction = c.candidate;
    const validation::PreflightOutcome outcome = validation::preflightCandidate(c.timeLimit);
    EXPECT_EQ(outcome.passed, c.reason.empty()) << c.label;
    EXPECT_EQ(outcome.reason, c.reason) << c.label;
  }
  CompareStrFunction = saved;
}

}  // namespace
