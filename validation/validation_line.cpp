// Formatting of the validation line.
#include "validation/validation_line.h"

#include "candidates/function_address.h"
#include "reports/report_file_texts.h"

namespace validation {

// Only the alignment character is obtained here, from the function's entry address; the layout is
// left to validationLineText.
std::string validationLine(std::string_view FunctionName, TCompareStrFunction function,
                           bool passed) {
  return reports::validationLineText(FunctionName, candidates::functionAddressChar(function), passed);
}

// The reason is handed on even when passed is true, so callers need not clear it first.
std::string validationLine(std::string_view FunctionName, TCompareStrFunction function, bool passed,
                           std::string_view reason) {
  return reports::validationLineText(FunctionName, candidates::functionAddressChar(function), passed, reason);
}

}  // namespace validation
