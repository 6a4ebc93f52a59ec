// Exact-value checks for candidate units: a table of cases run through the
// four copies of an algorithm, and a sweep of generated pairs checked against
// a model of the algorithm's values. Every check runs twice: on heap strings
// (zero padding after the zero byte) and on strings whose padding holds junk
// and ends at an inaccessible page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "candidates/candidate_table.h"

namespace testsupport {

// Copies a to d of one algorithm, found in the table by their short name
// (the shown name without its last two characters).
std::vector<candidates::CandidateEntry> copiesOf(std::string_view shortName);

// One row of a value table; nullopt stands for the null reference.
struct ValueCase {
  std::optional<std::string> s1, s2;
  std::int32_t expected;
};

void expectValues(std::string_view shortName, std::span<const ValueCase> cases);

// The value a model gives for a pair of well-formed strings (null for the
// empty string); baseline is CompareStr's value for the same pair.
using ValueModel = std::function<std::int32_t(const std::string* s1, const std::string* s2,
                                              std::int32_t baseline)>;

// Lengths 0 to 12 against each other (0 is the null reference), equal or
// differing at every position of the common part, over characters that
// include zero bytes and bytes above 127, in both orders.
void expectModelOnSweep(std::string_view shortName, const ValueModel& model);

}  // namespace testsupport
