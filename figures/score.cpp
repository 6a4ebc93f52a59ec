// Score arithmetic on the x87 unit, in 80-bit extended precision.
#include "figures/score.h"

#include "platform/fault_guard.h"

namespace figures {

std::int64_t roundUnderControlWord(long double value) {
  std::int64_t rounded;
  // FISTP rounds by the control word, unlike std::round (ties away from
  // zero) or a cast (truncation). FWAIT makes an unmasked invalid-operation
  // fault surface here, inside the caller's fault guard, not at some later
  // x87 instruction.
  asm("fistpll %0\n\tfwait" : "=m"(rounded) : "t"(value) : "st");
  return rounded;
}

std::uint32_t weightedScore(std::int64_t TicksMin, std::int64_t frequency, std::uint32_t weight) {
  // The seconds are stored as a double before they are weighted. GCC keeps
  // x87 temporaries in 80 bits even across casts, so only a store to memory
  // is sure to round them.
  volatile double RunTimeSec =
      static_cast<double>(static_cast<long double>(TicksMin) / static_cast<long double>(frequency));
  const long double product =
      static_cast<long double>(weight) * static_cast<long double>(RunTimeSec);
  // Taken as unsigned 32-bit: the low half of the 64-bit integer.
  return static_cast<std::uint32_t>(roundUnderControlWord(product));
}

std::optional<SubScores> scoresOfFastest(const FastestTicks& fastest, std::int64_t frequency) {
  SubScores scores{};
  try {
    for (std::uint32_t k = 0; k < kSubBenchmarkCount; ++k)
      scores[k] = platform::guarded([&] { return weightedScore(fastest[k], frequency, kSubBenchmarkWeights[k]); });
  } catch (...) {
    return std::nullopt;
  }
  return scores;
}

}  // namespace figures
