// The rule that names a table entry: each copy of an algorithm is shown as
// the algorithm's name, "_" and the copy's letter, a to d; a name without
// such an ending (the baseline) is an algorithm of its own. Header-only, so
// that tiltyard-results and the loader name entries as the table does
// without linking any candidate code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "candidates/candidate_list.h"

namespace candidates {

// The start every algorithm's name has.
inline constexpr std::string_view kNamePrefix = "CompareStr_";
// The copies' letters, copy 0 to 3.
inline constexpr std::string_view kCopyLetters = "abcd";
static_assert(kCopyLetters.size() == kCopiesPerAlgorithm);

// The copy (0 for a to 3 for d) of the entry shown under this name; none for
// a name that does not end in "_" and a copy letter after at least one
// character.
constexpr std::optional<std::size_t> copyOf(std::string_view shownName) {
  const std::size_t n = shownName.size();
  if (n < 3 || shownName[n - 2] != '_') return std::nullopt;
  const std::size_t copy = kCopyLetters.find(shownName[n - 1]);
  if (copy == std::string_view::npos) return std::nullopt;
  return copy;
}

// The algorithm of the entry shown under this name: the name without "_"
// and the copy letter, or the whole name where it has none.
constexpr std::string_view algorithmOf(std::string_view shownName) {
  return copyOf(shownName) ? shownName.substr(0, shownName.size() - 2) : shownName;
}

// The shown name of one copy of an algorithm; copy is below
// kCopiesPerAlgorithm.
inline std::string copyName(std::string_view algorithm, std::size_t copy) {
  return std::string(algorithm) + '_' + kCopyLetters[copy];
}

}  // namespace candidates
