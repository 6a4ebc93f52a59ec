// The catalogue against the baseline, a subtly wrong candidate and the
// candidates that break the register, x87 or fault contract.
#include "validation/catalogue.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/fault_guard.h"
#include "platform/x87_control.h"
#include "tests/support/misbehaving_candidates.h"
#include "tests/validation/counting_candidate.h"
#include "tests/validation/recording_sink.h"
#include "validation/runner.h"

namespace {

using validation::runValidationCatalogue;
using validation::validationTests;

// Orders by the first byte only, then by length: right for every pair whose
// first bytes differ or whose strings are equal, wrong once a common prefix
// hides the difference, which test 5 is the first to build.
__attribute__((regparm(2))) std::int32_t firstByteThenLength(const char* S1, const char* S2) {
  std::int32_t L1 = S1 ? reinterpret_cast<const std::int32_t*>(S1)[-1] : 0;
  std::int32_t L2 = S2 ? reinterpret_cast<const std::int32_t*>(S2)[-1] : 0;
  if (L1 > 0 && L2 > 0 && S1[0] != S2[0])
    return static_cast<unsigned char>(S1[0]) - static_cast<unsigned char>(S2[0]);
  return L1 - L2;
}

// Right until test 2's string passes 5000 bytes, then an access violation:
// a fault while the catalogue holds strings on the heap.
__attribute__((regparm(2))) std::int32_t faultsOnLongStrings(const char* S1, const char* S2) {
  if (S1 && reinterpret_cast<const std::int32_t*>(S1)[-1] > 5000)
    return misbehavingReadsNull(S1, S2);
  return CompareStr(S1, S2);
}

class Catalogue : public testing::Test {
 protected:
  void TearDown() override { CompareStrFunction = CompareStr; }
};

TEST_F(Catalogue, BaselinePassesEveryTestWithItsExactNumberOfCandidateCalls) {
  // The reference is called directly, never through CompareStrFunction, so
  // the counts are the candidate's calls alone.
  constexpr long kCalls[validation::kValidationTestCount] = {14,
                                                             30000,
                                                             30000,
                                                             1000,
                                                             1000,
                                                             1000,
                                                             1000,
                                                             65536,
                                                             2L * 156 * 255 * 255,
                                                             21 * 156 * 256,
                                                             26 * 26 * 91 * 91,
                                                             16 * 16 * 61 * 31,
                                                             1,
                                                             3 * 3 * 3 * 6 * 7 * 6,
                                                             1000,
                                                             1,
                                                             1,
                                                             1,
                                                             1,
                                                             1000,
                                                             1001,
                                                             1001,
                                                             1001};
  for (int i = 0; i < validation::kValidationTestCount; ++i) {
    CallCounter::select(CompareStr);
    EXPECT_TRUE(validationTests()[i]()) << "Validate" << i + 1;
    EXPECT_EQ(CallCounter::calls, kCalls[i]) << "Validate" << i + 1;
  }
}

TEST_F(Catalogue, RunnerStopsAtTheFirstFailingTest) {
  CallCounter::select(firstByteThenLength);
  RecordingSink sink(true);
  validation::ScopedValidationSink installed(sink);
  EXPECT_EQ(runValidationCatalogue().failedTest, 5);
  // Tests 1 to 4 in full, two calls of test 5, one more in ErrorTrap, and
  // nothing of tests 6 to 23.
  EXPECT_EQ(CallCounter::calls, 14 + 30000 + 30000 + 1000 + 2 + 1);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text,
            "Function failed in Validate5 String1: \x01"
            "A String2: \x01"
            "BResult: 0");
}

struct Misbehaviour {
  const char* name;
  TCompareStrFunction candidate;
  int failedTest;  // 0: the run ends with a processor fault
  int signal;
};

class MisbehavingCandidate : public testing::TestWithParam<Misbehaviour> {
 protected:
  void TearDown() override { CompareStrFunction = CompareStr; }
};

TEST_P(MisbehavingCandidate, FailsAndTheBaselinePassesRightAfter) {
  const Misbehaviour& m = GetParam();
  RecordingSink sink(true);
  validation::ScopedValidationSink installed(sink);
  CompareStrFunction = m.candidate;
  if (m.failedTest == 0) {
    try {
      runValidationCatalogue();
      FAIL() << "no fault";
    } catch (const platform::ProcessorFault& fault) {
      EXPECT_EQ(fault.signalNumber(), m.signal);
    }
    EXPECT_TRUE(sink.boxes.empty());
  } else {
    EXPECT_EQ(runValidationCatalogue().failedTest, m.failedTest);
    ASSERT_EQ(sink.boxes.size(), 1u);
    std::string expectedStart = "Function failed in Validate" + std::to_string(m.failedTest) + " ";
    EXPECT_EQ(sink.boxes[0].text.rfind(expectedStart, 0), 0u) << sink.boxes[0].text;
  }
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);

  CompareStrFunction = CompareStr;
  EXPECT_TRUE(runValidationCatalogue().passed());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, MisbehavingCandidate,
    testing::Values(Misbehaviour{"ReadsNull", misbehavingReadsNull, 0, SIGSEGV},
                    Misbehaviour{"UndefinedInstruction", misbehavingUndefinedInstruction, 0,
                                 SIGILL},
                    Misbehaviour{"DividesByZero", misbehavingDividesByZero, 0, SIGFPE},
                    Misbehaviour{"ChangesEBX", misbehavingChangesEBX, 21, 0},
                    Misbehaviour{"ChangesESI", misbehavingChangesESI, 21, 0},
                    Misbehaviour{"ChangesEDI", misbehavingChangesEDI, 21, 0},
                    Misbehaviour{"LeavesX87Full", misbehavingLeavesX87Full, 21, 0},
                    Misbehaviour{"ReturnsWrongSign", misbehavingReturnsWrongSign, 1, 0},
                    Misbehaviour{"ReturnsAtOnce", misbehavingReturnsAtOnce, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the last three tests catches each kind of leftover on its own, at
// the first call: with both strings still empty.
struct LeftoverCase {
  const char* name;
  TCompareStrFunction candidate;
};

class RegisterTests : public testing::TestWithParam<LeftoverCase> {
 protected:
  void TearDown() override { CompareStrFunction = CompareStr; }
};

TEST_P(RegisterTests, EachOfTheLastThreeCatchesItAtTheFirstCall) {
  for (int number = 21; number <= 23; ++number) {
    RecordingSink sink(true);
    validation::ScopedValidationSink installed(sink);
    CompareStrFunction = GetParam().candidate;
    EXPECT_FALSE(validationTests()[number - 1]()) << "Validate" << number;
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Function failed in Validate" + std::to_string(number) +
                                      " String1:  String2: Result: 0");
    EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
    CompareStrFunction = CompareStr;
    EXPECT_TRUE(validationTests()[number - 1]()) << "baseline after it, Validate" << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RegisterTests,
                         testing::Values(LeftoverCase{"EBX", misbehavingChangesEBX},
                                         LeftoverCase{"ESI", misbehavingChangesESI},
                                         LeftoverCase{"EDI", misbehavingChangesEDI},
                                         LeftoverCase{"X87Full", misbehavingLeavesX87Full}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recording candidate of entry_registers.S.
extern "C" {
__attribute__((regparm(2))) std::int32_t recordingEntryRegisters(const char* S1, const char* S2);
extern std::uint32_t entryRegisterCalls;
extern std::uint32_t entryRegisters[1024][3];  // EBX, ESI, EDI per call
}

TEST_F(Catalogue, RegisterTestsCallWithTheirLoopsLiveValues) {
  // A changed register is caught only where the test keeps something in it:
  // the result flag (true) in EBX, the iterations left in ESI and the
  // counter J in EDI, the last two different at every call.
  for (int number = 21; number <= 23; ++number) {
    entryRegisterCalls = 0;
    CompareStrFunction = recordingEntryRegisters;
    EXPECT_TRUE(validationTests()[number - 1]()) << "Validate" << number;
    ASSERT_EQ(entryRegisterCalls, 1001u) << "Validate" << number;
    for (std::uint32_t J = 0; J <= 1000; ++J) {
      ASSERT_EQ(entryRegisters[J][0], 1u) << "EBX, Validate" << number << " J " << J;
      ASSERT_EQ(entryRegisters[J][1], 1000 - J) << "ESI, Validate" << number << " J " << J;
      ASSERT_EQ(entryRegisters[J][2], J) << "EDI, Validate" << number << " J " << J;
    }
  }
}

TEST_F(Catalogue, RunnerCleansTheX87UnitAfterACandidateThatFailedEarlyWithItFull) {
  // Test 1 fails it, so the register tests and their own clean-up never
  // run; ErrorTrap's call fills the stack once more.
  CompareStrFunction = misbehavingLeavesX87FullWrongSign;
  EXPECT_EQ(runValidationCatalogue().failedTest, 1);
  // On a full stack the first load raises.
  EXPECT_NO_THROW(platform::guarded([] {
    volatile long double X = 2;
    volatile long double Z = X * 3;
    (void)Z;
    asm volatile("fwait");
  }));
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

TEST_F(Catalogue, FaultWhileStringsAreHeldReleasesThem) {
  // The debug build's leak check at exit is what shows that the strings of
  // the abandoned test were released.
  CompareStrFunction = faultsOnLongStrings;
  EXPECT_THROW(runValidationCatalogue(), platform::ProcessorFault);
  CompareStrFunction = CompareStr;
  EXPECT_TRUE(runValidationCatalogue().passed());
}

TEST_F(Catalogue, EmptyStorageTestsLeaveTheirStringsBehind) {
  CompareStrFunction = CompareStr;
  ASSERT_TRUE(Validate19());
  // Two non-null strings in storages of their own, length word 0, the 14 "z"
  // still behind it.
  ASSERT_NE(S1Global.ref(), nullptr);
  ASSERT_NE(S2Global.ref(), nullptr);
  EXPECT_NE(S1Global.ref(), S2Global.ref());
  EXPECT_EQ(S1Global.length(), 0);
  EXPECT_EQ(S2Global.length(), 0);
  EXPECT_EQ(std::memcmp(S1Global.ref(), "zzzzzzzzzzzzzz", 15), 0);
}

}  // namespace
