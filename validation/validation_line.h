// The validation line of the report pane and the report files, shared by
// the window's Validate command and the batch run Validate All.
#pragma once

#include <string>
#include <string_view>

#include "candidates/CompareStr.h"
#include "reports/report_file_texts.h"

namespace validation {

inline constexpr std::string_view kVerdictRunning = "Running";
// The verdicts of the report files.
using reports::kVerdictFailed;
using reports::kVerdictPassed;

// FunctionName TAB alignment digit TAB "Passed" or "Failed"; the digit is
// the last of the eight address digits, the entry address modulo 16.
std::string validationLine(std::string_view FunctionName, TCompareStrFunction function,
                           bool passed);
// The same with a loaded routine's reason after "Failed".
std::string validationLine(std::string_view FunctionName, TCompareStrFunction function, bool passed,
                           std::string_view reason);

}  // namespace validation
