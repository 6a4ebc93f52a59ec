// A candidate's entry address as the report lines show it: eight upper-case
// hexadecimal digits, the last of them the alignment digit (address mod 16).
#pragma once

#include <string>

#include "candidates/CompareStr.h"

namespace candidates {

std::string functionAddressString(TCompareStrFunction function);
char functionAddressChar(TCompareStrFunction function);

}  // namespace candidates
