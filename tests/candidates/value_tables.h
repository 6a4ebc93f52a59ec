// Exact-value checks for candidate units: pairs stored the ways a caller may
// store them, run through the four copies of an algorithm, and a sweep of
// generated pairs checked against a model of an algorithm's values.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "candidates/candidate_table.h"
#include "platform/byte_string.h"
#include "tests/candidates/guard_page.h"

namespace testsupport {

// Copies a to d of one algorithm, found in the table by their short name
// (the shown name without its last two characters).
std::vector<candidates::CandidateEntry> copiesOf(std::string_view shortName);

// What follows a string's zero byte up to the end of its aligned word: the
// contract says nothing about those bytes, so no value may depend on them.
enum class Padding { Zeros, HighJunk, MidJunk, JunkThenGuardPage };
inline constexpr Padding kPaddings[] = {Padding::Zeros, Padding::HighJunk, Padding::MidJunk,
                                        Padding::JunkThenGuardPage};
const char* describe(Padding padding);

// A pair of references, each null (nullopt or empty) or a string stored with
// the given padding.
class StoredPair {
 public:
  StoredPair(std::optional<std::string_view> s1, std::optional<std::string_view> s2, Padding padding);
  ~StoredPair();
  const char* ref1() const { return ref1_; }
  const char* ref2() const { return ref2_; }

 private:
  struct Storage;
  const char* store(std::optional<std::string_view> s, Padding padding, Storage& storage);
  std::unique_ptr<Storage> storage1_, storage2_;
  const char* ref1_;
  const char* ref2_;
};

// 'text' with bytes outside printable ASCII as \xNN, or null.
std::string show(std::optional<std::string_view> s);

// A call under the fault guard: a fault becomes platform::ProcessorFault.
std::int32_t guardedCall(TCompareStrFunction f, const char* s1, const char* s2);

// The value a model gives for a pair of well-formed strings (null for the
// empty string); baseline is CompareStr's value for the same pair.
using ValueModel = std::function<std::int32_t(const std::string* s1, const std::string* s2,
                                              std::int32_t baseline)>;

// Lengths 0 to 12 against each other (0 is the null reference), equal or
// differing at every position of the common part, over characters that
// include zero bytes and bytes above 127, in both orders.
void expectModelOnSweep(std::string_view shortName, const ValueModel& model);

}  // namespace testsupport
