// The candidate table: data only; nothing else knows a candidate by name.
// Declarations and entries both come from CANDIDATE_ALGORITHMS.
#include "candidates/candidate_table.h"

#include <cstdint>

#include "candidates/candidate_list.h"
#include "candidates/entry_name.h"

TCompareStrFunction CompareStrFunction = nullptr;

#define CANDIDATE_FUNCTION(symbol) \
  __attribute__((regparm(2))) std::int32_t symbol(const char*, const char*);
#define CANDIDATE_DECLARATIONS(algorithm, joint, placement) \
  CANDIDATE_FUNCTION(CompareStr_##algorithm##joint##a)      \
  CANDIDATE_FUNCTION(CompareStr_##algorithm##joint##b)      \
  CANDIDATE_FUNCTION(CompareStr_##algorithm##joint##c)      \
  CANDIDATE_FUNCTION(CompareStr_##algorithm##joint##d)

extern "C" {
CANDIDATE_ALGORITHMS(CANDIDATE_DECLARATIONS)
}

#undef CANDIDATE_DECLARATIONS
#undef CANDIDATE_FUNCTION

// Shown names always carry the underscore before the copy letter.
#define CANDIDATE_ENTRIES(algorithm, joint, placement)                \
  {"CompareStr_" #algorithm "_a", CompareStr_##algorithm##joint##a}, \
  {"CompareStr_" #algorithm "_b", CompareStr_##algorithm##joint##b}, \
  {"CompareStr_" #algorithm "_c", CompareStr_##algorithm##joint##c}, \
  {"CompareStr_" #algorithm "_d", CompareStr_##algorithm##joint##d},

namespace candidates {
namespace {
// The baseline first, then each algorithm's copies a to d.
constexpr CandidateEntry kTable[] = {
    {kBaselineName.data(), CompareStr},
    CANDIDATE_ALGORITHMS(CANDIDATE_ENTRIES)
};
}  // namespace

#undef CANDIDATE_ENTRIES

static_assert(std::size(kTable) == kCandidateCount);

// The shown names are spelled out above for the constant table; they follow
// the naming rule by which tiltyard-results and the loader read them.
consteval bool namesFollowTheRule() {
  if (kTable[0].shownName != kBaselineName || copyOf(kBaselineName)) return false;
  for (std::size_t i = 1; i < std::size(kTable); ++i) {
    const std::string_view name = kTable[i].shownName;
    const std::string_view algorithm = algorithmOf(name);
    if (copyOf(name) != (i - 1) % kCopiesPerAlgorithm || !algorithm.starts_with(kNamePrefix) ||
        algorithm.substr(kNamePrefix.size()) != kAlgorithms[(i - 1) / kCopiesPerAlgorithm].name)
      return false;
  }
  return true;
}
static_assert(namesFollowTheRule());
static_assert(kCandidateCount == 1 + kAlgorithms.size() * kCopiesPerAlgorithm);

const std::array<CandidateEntry, kCandidateCount>& candidateTable() {
  static constexpr std::array<CandidateEntry, kCandidateCount> table = std::to_array(kTable);
  return table;
}

}  // namespace candidates
