/*
 * Renders an entry address as zero-padded hexadecimal text and takes the alignment digit from that
 * text.
 */
#include "candidates/function_address.h"

#include <cstdint>
#include <cstdio>

namespace candidates {

std::string functionAddressString(TCompareStrFunction function) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(function)));
  return digits;
}

char functionAddressChar(TCompareStrFunction function) {
  // Index 7 is the last digit: 0804A1C4 gives '4'.
  return functionAddressString(function)[7];
}

}  // namespace candidates
