// The guard after every call of a loaded routine: each broken promise stops
// the guarded code with the reason that names it, the caller gets back its
// registers and a clean unit, and a routine that keeps every promise passes
// through with its result.
#include <gtest/gtest.h>

#include <string>

#include "candidates/CompareStr.h"
#include "platform/fault_guard.h"
#include "platform/x87_control.h"
#include "tests/support/misbehaving_candidates.h"
#include "validation/candidate_call.h"
#include "validation/promise_guard.h"

namespace {

std::uint32_t mxcsrNow() {
  std::uint32_t value;
  asm volatile("stmxcsr %0" : "=m"(value));
  return value;
}

std::uint32_t flagsNow() {
  std::uint32_t flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
  return flags;
}

// What one call through the guard came to: the reason it was stopped with,
// empty when it returned.
std::string callThroughGuard(TCompareStrFunction routine, std::int32_t& result) {
  const TCompareStrFunction saved = CompareStrFunction;
  CompareStrFunction = validation::guardCallsOf(routine);
  alignas(4) static constexpr char kAbc[] = "\0\0\0\0\3\0\0\0abc";
  alignas(4) static constexpr char kAbd[] = "\0\0\0\0\3\0\0\0abd";
  std::string reason;
  try {
    platform::guarded([&] {
      validation::RegisterSnapshot snapshot;
      result = validation::callWithRegisterSnapshot(kAbc + 8, kAbd + 8, {0x1111, 0x2222, 0x3333}, snapshot);
      EXPECT_EQ(snapshot.EBXRegisterAfter, snapshot.EBXRegisterBefore);
      EXPECT_EQ(snapshot.ESIRegisterAfter, snapshot.ESIRegisterBefore);
      EXPECT_EQ(snapshot.EDIRegisterAfter, snapshot.EDIRegisterBefore);
    });
  } catch (const platform::GuardedCodeStopped& stopped) {
    reason = stopped.what();
  }
  CompareStrFunction = saved;
  return reason;
}

TEST(PromiseGuard, NamesEachBrokenPromiseAndHandsBackASoundState) {
  const std::uint32_t mxcsr = mxcsrNow();
  const struct {
    const char* label;
    TCompareStrFunction routine;
    std::string reason;  // empty: passes
  } cases[] = {
      {"baseline", CompareStr, ""},
      {"direction flag", misbehavingSetsDirectionFlag, "left the direction flag set"},
      {"EBX", misbehavingChangesEBX, "changed EBX"},
      {"ESI", misbehavingChangesESI, "changed ESI"},
      {"EDI", misbehavingChangesEDI, "changed EDI"},
      {"EBP", misbehavingChangesEBP, "changed EBP"},
      {"ret 8", misbehavingReturnsWithRet8, "moved ESP by 8 bytes (a wrong ret n)"},
      {"MMX without EMMS", misbehavingLeavesX87Full, "left the x87 register stack full (no EMMS after MMX)"},
      {"one x87 value", misbehavingLeavesOneX87Value, "left values on the x87 register stack"},
      {"x87 control word", misbehavingChangesX87ControlWord, "changed the x87 control word"},
      {"MXCSR", misbehavingChangesMxcsr, "changed the control bits of MXCSR"},
      {"baseline afterwards", CompareStr, ""},
  };
  for (const auto& c : cases) {
    std::int32_t result = 0;
    EXPECT_EQ(callThroughGuard(c.routine, result), c.reason) << c.label;
    if (c.reason.empty()) {
      EXPECT_EQ(result, -1) << c.label;
    }
    EXPECT_EQ(flagsNow() & (1u << 10), 0u) << c.label;
    EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord) << c.label;
    EXPECT_FALSE(platform::x87RegisterStackFull()) << c.label;
    EXPECT_EQ(mxcsrNow() & 0xFFC0u, mxcsr & 0xFFC0u) << c.label;
  }
}

TEST(PromiseGuard, NamesEveryChangedRegister) {
  EXPECT_EQ(validation::changedRegistersReason(true, false, false, true), "changed EBX and EBP");
  EXPECT_EQ(validation::changedRegistersReason(true, true, true, false), "changed EBX, ESI and EDI");
}

}  // namespace
