// Helpers shared by the catalogue's source files.
#pragma once

#include <cstdint>

#include "platform/byte_string.h"
#include "validation/ErrorTrap.h"

namespace validation {

inline int sign(std::int32_t x) { return (x > 0) - (x < 0); }

// The common end of a failing check: report the pair, fail the test.
inline bool reportFailure(std::int32_t ValidateNo, const platform::ByteString& S1,
                          const platform::ByteString& S2) {
  ErrorTrap(ValidateNo, S1, S2);
  return false;
}

}  // namespace validation
