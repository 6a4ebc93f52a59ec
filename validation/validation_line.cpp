// Formatting of the validation line.
#include "validation/validation_line.h"

#include <cstdint>
#include <cstdio>

namespace validation {

std::string functionAddressString(TCompareStrFunction function) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(function)));
  return digits;
}

std::string validationLine(std::string_view FunctionName, TCompareStrFunction function,
                           bool passed) {
  std::string line(FunctionName);
  line += '\t';
  line += functionAddressString(function).back();
  line += '\t';
  line += passed ? kVerdictPassed : kVerdictFailed;
  return line;
}

}  // namespace validation
