// The platform library's pseudo-random generator, reproduced exactly: data
// set 2 of the benchmark is built from its first draws.
#pragma once

#include <cstdint>

namespace platform {

// 0 when the program starts; nothing in the tool seeds it.
extern std::uint32_t RandSeed;

// RandSeed := RandSeed * 134775813 + 1 (mod 2^32); the result is the upper
// 32 bits of the 64-bit product RandSeed * N, so 0 <= result < N.
inline std::uint32_t Random(std::uint32_t N) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(RandSeed) * N) >> 32);
}

}  // namespace platform
