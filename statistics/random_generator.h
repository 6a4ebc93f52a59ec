// A small seeded generator whose sequence is the same on every system and
// compiler (the standard library's distributions are not), so a seed kept in
// a run record repeats the run's order anywhere.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace statistics {

// PCG32 (XSH RR): a 64-bit linear congruential state, output by an xorshift
// and a data-dependent rotation. Each stream number gives an independent
// sequence from the same seed.
class Pcg32 {
 public:
  explicit Pcg32(std::uint64_t seed, std::uint64_t stream = 0);

  std::uint32_t next();
  // Uniform in [0, bound) without modulo bias; bound must be positive.
  std::uint32_t below(std::uint32_t bound);
  // Uniform in [0, 1) with 32 random bits.
  double unit() { return next() * (1.0 / 4294967296.0); }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_;
};

// Fisher-Yates: every permutation equally likely for a fair generator.
template <class T>
void shuffle(std::vector<T>& items, Pcg32& generator) {
  for (std::size_t i = items.size(); i > 1; --i) {
    const std::size_t j = generator.below(static_cast<std::uint32_t>(i));
    std::swap(items[i - 1], items[j]);
  }
}

// A seed for a run that was given none, from the system's entropy source.
inline std::uint32_t freshSeed() { return std::random_device{}(); }

}  // namespace statistics
