// Formatting of the validation line.
#include "validation/validation_line.h"

#include "candidates/function_address.h"

namespace validation {

std::string validationLine(std::string_view FunctionName, TCompareStrFunction function,
                           bool passed) {
  std::string line(FunctionName);
  line += '\t';
  line += candidates::functionAddressChar(function);
  line += '\t';
  line += passed ? kVerdictPassed : kVerdictFailed;
  return line;
}

}  // namespace validation
