/*
 * Walks both copies in step, comparing bytes except where both hold a call, which is judged by
 * target.
 */
#include "candidates/copy_bytes.h"

#include <cstring>

namespace candidates {

std::optional<std::uint32_t> firstCopyDifference(const unsigned char* a, const unsigned char* b,
                                                 std::uint32_t size) {
  const auto addressA = reinterpret_cast<std::uintptr_t>(a);
  const auto addressB = reinterpret_cast<std::uintptr_t>(b);
  for (std::uint32_t k = 0; k < size; ++k) {
    if (a[k] == 0xE8 && b[k] == 0xE8 && k + 5 <= size) {
      // A relative call (E8 rel32): the two displacements must reach the same target.
      std::int32_t dA, dB;
      std::memcpy(&dA, a + k + 1, 4);
      std::memcpy(&dB, b + k + 1, 4);
      // Calls at 0x1000 with displacement 0x100 and at 0x1014 with 0xEC both reach 0x1105.
      if (addressA + k + 5 + dA == addressB + k + 5 + dB) {
        k += 4;
        continue;
      }
    }
    // Calls with different targets land here too, so the offset reported lies in their
    // displacement.
    if (a[k] != b[k]) return k;
  }
  return std::nullopt;
}

}  // namespace candidates
