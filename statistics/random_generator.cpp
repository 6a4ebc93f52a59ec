// The generator's step and its bounded draws.
#include "statistics/random_generator.h"

namespace statistics {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
}

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1) | 1u) {
  next();
  state_ += seed;
  next();
}

std::uint32_t Pcg32::next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<std::uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

std::uint32_t Pcg32::below(std::uint32_t bound) {
  // Multiply and keep the high half; the low half tells when the draw fell
  // into the short, over-represented stretch, and those draws are redrawn.
  std::uint64_t product = static_cast<std::uint64_t>(next()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(next()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace statistics
