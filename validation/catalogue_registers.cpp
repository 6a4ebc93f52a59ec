// Tests 21 to 23: besides the result, what the candidate leaves behind. EBX,
// ESI and EDI carry the test's live values across every call and must come
// back unchanged, and right after the call the x87 unit must still compute:
// a candidate that used MMX without EMMS leaves the register stack full, and
// under the process control word the first load then raises.
#include "platform/fault_guard.h"
#include "platform/x87_control.h"
#include "validation/candidate_call.h"
#include "validation/catalogue.h"
#include "validation/catalogue_scratch.h"
#include "validation/catalogue_support.h"

using platform::ByteString;
using validation::LiveRegisters;
using validation::RegisterSnapshot;
using validation::sign;

namespace {

// True when the x87 step raised. The guard turns the stack fault into an
// exception and leaves the unit clean with the process control word.
bool x87StepRaises() {
  try {
    platform::guarded([] {
      volatile long double X = 2;
      volatile long double Y = 3;
      volatile long double Z = X * Y;
      volatile bool isSix = Z == 6.0f;  // the outcome does not matter
      (void)isSix;
      asm volatile("fwait");  // a pending x87 exception surfaces here, inside the guard
    });
    return false;
  } catch (...) {
    return true;
  }
}

bool registersPreserved(const RegisterSnapshot& r) {
  return r.EBXRegisterAfter == r.EBXRegisterBefore && r.EDIRegisterAfter == r.EDIRegisterBefore &&
         r.ESIRegisterAfter == r.ESIRegisterBefore;
}

enum class Pairing {
  Itself,         // test 21: S1 against S1
  SeparateEqual,  // test 22: two equal strings in separate storage
  ExtraK,         // test 23: S2 gets a "k" after every 17th byte
};

bool runRegisterTest(std::int32_t VALIDATENO, std::int32_t RUNNOMAX, Pairing pairing) {
  validation::ScratchLease scratch;
  ByteString& S1 = scratch->S1;
  ByteString& S2 = scratch->S2;
  for (std::int32_t J = 0; J <= RUNNOMAX; ++J) {
    const ByteString& second = pairing == Pairing::Itself ? S1 : S2;
    std::int32_t IRef = pairing == Pairing::ExtraK ? CompareStr(S1.ref(), S2.ref()) : 0;
    // The test's result flag (still true), the count of iterations left and
    // the counter J.
    LiveRegisters live{1, static_cast<std::uint32_t>(RUNNOMAX - J), static_cast<std::uint32_t>(J)};
    RegisterSnapshot snapshot;
    std::int32_t result =
        validation::callWithRegisterSnapshot(S1.ref(), second.ref(), live, snapshot);
    bool resultHolds = pairing == Pairing::ExtraK ? sign(result) == sign(IRef) : result == IRef;
    if (!resultHolds || !registersPreserved(snapshot) || x87StepRaises()) {
      ErrorTrap(VALIDATENO, S1, second);
      // ErrorTrap called the candidate again: do not leave its x87 state to
      // whatever runs next.
      platform::restoreCleanX87State();
      return false;
    }
    S1.append(static_cast<char>(J));
    if (pairing != Pairing::Itself) {
      S2.append(static_cast<char>(J));
      if (pairing == Pairing::ExtraK && J % 17 == 0) S2.append('k');
    }
  }
  return true;
}

}  // namespace

bool Validate21() {
  constexpr std::int32_t VALIDATENO = 21;
  constexpr std::int32_t RUNNOMAX = 1000;
  return runRegisterTest(VALIDATENO, RUNNOMAX, Pairing::Itself);
}

bool Validate22() {
  constexpr std::int32_t VALIDATENO = 22;
  constexpr std::int32_t RUNNOMAX = 1000;
  return runRegisterTest(VALIDATENO, RUNNOMAX, Pairing::SeparateEqual);
}

bool Validate23() {
  constexpr std::int32_t VALIDATENO = 23;
  constexpr std::int32_t RUNNOMAX = 1000;
  return runRegisterTest(VALIDATENO, RUNNOMAX, Pairing::ExtraK);
}
