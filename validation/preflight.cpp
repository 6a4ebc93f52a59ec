/*
 * Calls the candidate once on each timed pair and stops at the first breach of the register or
 * direction flag rules. The guarded body only records what it saw in locals declared outside it,
 * and the verdict is composed after the guard has ended. A fault or an expired time limit arrives
 * as an exception and returns its own reason.
 */
#include "validation/preflight.h"

#include <cstdint>
#include <vector>

#include "benchmark/timed_pairs.h"
#include "platform/fault_guard.h"
#include "platform/x87_control.h"
#include "validation/candidate_call.h"

namespace validation {
namespace {

constexpr std::uint32_t kDirectionFlag = 1u << 10;

std::uint32_t flagsNow() {
  std::uint32_t flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
  return flags;
}

enum class Breach { kNone, kRegisters, kDirectionFlag };

}  // namespace

PreflightOutcome preflightCandidate(unsigned timeLimitMilliseconds) {
  const std::vector<benchmark::ReferencePair> pairs = benchmark::timedPairs();
  // The guarded body keeps nothing on its own stack that needs a destructor:
  // a fault or the time limit leaves it without unwinding.
  Breach breach = Breach::kNone;
  std::size_t callsDone = 0;
  try {
    platform::guardedWithin(timeLimitMilliseconds, [&] {
      for (const benchmark::ReferencePair& pair : pairs) {
        RegisterSnapshot snapshot;
        // Live values that no routine would produce by chance.
        const LiveRegisters live{0x5EB1C0DEu ^ callsDone, 0xE51A11FEu, 0xED1F00D5u};
        callWithRegisterSnapshot(pair.first, pair.second, live, snapshot);
        if ((flagsNow() & kDirectionFlag) != 0) {
          // Cleared at once, since compiled code and the library expect string instructions to run
          // upwards.
          asm volatile("cld");
          breach = Breach::kDirectionFlag;
          return;
        }
        if (snapshot.EBXRegisterAfter != snapshot.EBXRegisterBefore ||
            snapshot.ESIRegisterAfter != snapshot.ESIRegisterBefore ||
            snapshot.EDIRegisterAfter != snapshot.EDIRegisterBefore) {
          breach = Breach::kRegisters;
          return;
        }
        ++callsDone;
      }
    });
  } catch (const platform::TimeLimitExceeded&) {
    return {false, "did not return within " + std::to_string(timeLimitMilliseconds) + " ms"};
  } catch (const std::exception& e) {
    asm volatile("cld");
    return {false, e.what()};
  }
  // Read before the restore below, which would wipe out the evidence.
  const bool stackLeftFull = platform::x87RegisterStackFull();
  platform::restoreCleanX87State();
  switch (breach) {
    case Breach::kRegisters:
      return {false, "changed EBX, ESI or EDI"};
    case Breach::kDirectionFlag:
      return {false, "left the direction flag set"};
    case Breach::kNone:
      break;
  }
  // Reported only when no call broke a register or flag rule, as those reasons come first.
  if (stackLeftFull) return {false, "left the x87 register stack full (no EMMS after MMX)"};
  return {true, {}};
}

}  // namespace validation
