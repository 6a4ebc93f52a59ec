// The guard's state, which promise_guard.S reads and writes by the offsets
// checked below, and what it says when a promise is broken.
#include "validation/promise_guard.h"

#include <cpuid.h>

#include <cstddef>

#include "platform/fault_guard.h"
#include "platform/x87_control.h"

extern "C" {

// There is one instance for the process, so one routine is guarded at a time. Moving a field means
// changing the assembly's offsets with it.
struct PromiseGuardState {
  TCompareStrFunction target;
  // Equal counts mean that no call is inside the routine. The watch thread compares them, and
  // takes a change in their sum as progress.
  std::uint32_t callsStarted;
  std::uint32_t callsEnded;
  std::uint32_t expectedEsp;
  std::uint32_t callerEbx, callerEsi, callerEdi, callerEbp;
  // A register counts as changed when its after value differs from its canary; the caller values
  // take no part in that comparison.
  std::uint32_t canaryEbx, canaryEsi, canaryEdi, canaryEbp;
  std::uint32_t afterEbx, afterEsi, afterEdi, afterEbp;
  std::uint32_t afterEsp;
  std::uint32_t afterFlags;
  std::uint16_t expectedControlWord;
  std::uint16_t afterControlWord;
  std::uint16_t afterStatusWord;
  std::uint16_t afterSt7;
  std::uint32_t expectedMxcsr;
  std::uint32_t afterMxcsr;
  // Zero on a processor without SSE; expectedMxcsr is then never filled in and must not be loaded.
  std::uint32_t checkMxcsr;
  std::uint16_t afterSt0;
  std::uint16_t unused;
};

PromiseGuardState promiseGuardState;

__attribute__((regparm(2))) std::int32_t promiseGuardedCall(const char* S1, const char* S2);
[[noreturn]] void promiseGuardBroken();

}  // extern "C"

// Holds only where a function pointer takes four bytes, as in a 32-bit build.
static_assert(offsetof(PromiseGuardState, callsStarted) == 4);
static_assert(offsetof(PromiseGuardState, expectedEsp) == 12);
static_assert(offsetof(PromiseGuardState, canaryEbx) == 32);
static_assert(offsetof(PromiseGuardState, afterEbx) == 48);
static_assert(offsetof(PromiseGuardState, afterEsp) == 64);
static_assert(offsetof(PromiseGuardState, afterFlags) == 68);
static_assert(offsetof(PromiseGuardState, expectedControlWord) == 72);
static_assert(offsetof(PromiseGuardState, afterStatusWord) == 76);
static_assert(offsetof(PromiseGuardState, afterSt7) == 78);
static_assert(offsetof(PromiseGuardState, expectedMxcsr) == 80);
static_assert(offsetof(PromiseGuardState, checkMxcsr) == 88);
static_assert(offsetof(PromiseGuardState, afterSt0) == 92);

namespace validation {
namespace {

constexpr std::uint32_t kDirectionFlag = 1u << 10;
// Bits 6 to 15. The sticky exception flags below them are left out, because ordinary SSE
// arithmetic may set them.
constexpr std::uint32_t kMxcsrControl = 0xFFC0;
constexpr std::uint16_t kX87Top = 0x3800;
// Condition bits C3, C2 and C0, in which FXAM reports a register's class; C3 and C0 without C2
// mean empty.
constexpr std::uint16_t kX87Class = 0x4500;
constexpr std::uint16_t kX87Empty = 0x4100;

bool processorHasSse() {
  unsigned eax, ebx, ecx, edx;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (edx & bit_SSE) != 0;
}

// The reason for the first promise, in the guard's order, that the last
// call broke.
std::string brokenPromise(const PromiseGuardState& s) {
  if (s.afterFlags & kDirectionFlag) return kLeftDirectionFlagSet;
  const bool ebx = s.afterEbx != s.canaryEbx, esi = s.afterEsi != s.canaryEsi, edi = s.afterEdi != s.canaryEdi,
             ebp = s.afterEbp != s.canaryEbp;
  if (ebx || esi || edi || ebp) return changedRegistersReason(ebx, esi, edi, ebp);
  // The signed difference gives the direction: a routine that wrongly pops 8 bytes of arguments
  // yields 8, and an ESP left 4 too low yields -4.
  if (s.afterEsp != s.expectedEsp)
    return movedStackPointerReason(static_cast<std::int32_t>(s.afterEsp - s.expectedEsp));
  const bool st0Empty = (s.afterSt0 & kX87Class) == kX87Empty, st7Empty = (s.afterSt7 & kX87Class) == kX87Empty;
  // The top field is 0 both for an empty stack and after eight pushes, so it takes the two
  // register classes to tell them apart. A single value left behind makes the top 7 and falls to
  // the next line.
  if ((s.afterStatusWord & kX87Top) == 0 && !st0Empty && !st7Empty) return kLeftX87StackFull;
  if ((s.afterStatusWord & kX87Top) != 0 || !st0Empty || !st7Empty) return kLeftX87StackNotEmpty;
  if (s.afterControlWord != s.expectedControlWord) return kChangedX87ControlWord;
  if (s.checkMxcsr && ((s.afterMxcsr ^ s.expectedMxcsr) & kMxcsrControl)) return kChangedMxcsr;
  return "broke a promise";
}

}  // namespace

std::string changedRegistersReason(bool ebx, bool esi, bool edi, bool ebp) {
  std::string names[4];
  int count = 0;
  if (ebx) names[count++] = "EBX";
  if (esi) names[count++] = "ESI";
  if (edi) names[count++] = "EDI";
  if (ebp) names[count++] = "EBP";
  std::string reason = "changed";
  // The first name is tested before the last, so a single one gives "changed EBX" without "and".
  for (int i = 0; i < count; ++i)
    reason += (i == 0 ? " " : i + 1 == count ? " and " : ", ") + names[i];
  return reason;
}

std::string movedStackPointerReason(std::int32_t bytes) {
  return "moved ESP by " + std::to_string(bytes) + " bytes (a wrong ret n)";
}

// The returned function is the same for every routine, so a later call redirects pointers handed
// out earlier too.
TCompareStrFunction guardCallsOf(TCompareStrFunction routine) {
  PromiseGuardState& s = promiseGuardState;
  s.target = routine;
  asm volatile("fnstcw %0" : "=m"(s.expectedControlWord));
  s.checkMxcsr = processorHasSse() ? 1 : 0;
  if (s.checkMxcsr) asm volatile("stmxcsr %0" : "=m"(s.expectedMxcsr));
  return promiseGuardedCall;
}

// Relaxed loads are enough for counters that publish no other data, but two reads need not show
// the same moment.
std::uint32_t guardedCallsStarted() { return __atomic_load_n(&promiseGuardState.callsStarted, __ATOMIC_RELAXED); }
std::uint32_t guardedCallsEnded() { return __atomic_load_n(&promiseGuardState.callsEnded, __ATOMIC_RELAXED); }

}  // namespace validation

void promiseGuardBroken() {
  const PromiseGuardState& s = promiseGuardState;
  // Kept outside this frame, which the jump below leaves without unwinding.
  static std::string reason;
  reason = validation::brokenPromise(s);
  // The next call, and the code the guard hands back to, find the unit as
  // the process keeps it.
  platform::restoreCleanX87State();
  // Loaded after the clean-up, so the control word recorded by guardCallsOf is the one that stays
  // in force.
  std::uint16_t word = s.expectedControlWord;
  asm volatile("fldcw %0" : : "m"(word));
  if (s.checkMxcsr) {
    std::uint32_t mxcsr = s.expectedMxcsr;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
  }
  platform::stopGuardedCode(reason.c_str());
}
