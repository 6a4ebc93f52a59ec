// The 69-entry candidate table: the shown name (the start of every report
// line) and the function of each entry, in selection order.
#pragma once

#include <array>
#include <cstddef>

#include "candidates/CompareStr.h"

namespace candidates {

struct CandidateEntry {
  const char* shownName;
  TCompareStrFunction function;
};

inline constexpr std::size_t kCandidateCount = 69;

const std::array<CandidateEntry, kCandidateCount>& candidateTable();

}  // namespace candidates
