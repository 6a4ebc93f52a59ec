// The rule that makes four copies one algorithm: identical bytes, except
// that a relative call may carry a different displacement as long as both
// reach the same target. Applied to the built-in table and to loaded objects.
#pragma once

#include <cstdint>
#include <optional>

namespace candidates {

// The offset of the first byte where the copy at b differs from the copy at
// a over size bytes; empty when they are the same code.
std::optional<std::uint32_t> firstCopyDifference(const unsigned char* a, const unsigned char* b,
                                                 std::uint32_t size);

}  // namespace candidates
