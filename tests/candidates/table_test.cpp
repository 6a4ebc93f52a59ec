// The candidate table: shown names in order and the rule that reads them, and
// the placement of every copy
// (remainder modulo 16, identical bytes across the four
// copies of an algorithm, relative call displacements apart).
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "candidates/candidate_table.h"
#include "candidates/copy_bytes.h"
#include "candidates/entry_name.h"
#include "tests/candidates/placement_table.h"
#include "tests/candidates/symbol_sizes.h"

namespace {

using testsupport::kPlacement;

// Entry 0 is the baseline and algorithm n, counted from 0, has its copies at 1 + 4n to 4 + 4n. The
// integer form serves both as the key into the symbol map and for the remainder by 16.
std::uintptr_t address(std::size_t entry) {
  return reinterpret_cast<std::uintptr_t>(candidates::candidateTable()[entry].function);
}

TEST(CandidateTable, SixtyNineShownNamesInSelectionOrder) {
  const auto& table = candidates::candidateTable();
  EXPECT_STREQ(table[0].shownName, "CompareStrRTL");
  EXPECT_STREQ(table[1].shownName, "CompareStr_ZAR_Pas_11_a");
  EXPECT_STREQ(table[29].shownName, "CompareStr_YEB_IA32_17_a");
  EXPECT_STREQ(table[68].shownName, "CompareStr_YEB_IA32_15_d");
  std::set<std::string> names;
  // Starts at 1 because the baseline's name carries no copy letter.
  for (std::size_t i = 1; i < candidates::kCandidateCount; ++i) {
    std::string name = table[i].shownName;
    names.insert(name);
    // Copies a to d follow one another under one short name.
    EXPECT_EQ(name.back(), "abcd"[(i - 1) % 4]) << name;
    // The index rounds down to copy a of the same group: for i = 31, 30 / 4 * 4 is 28, so entry 31
    // is held against entry 29. Both names lose their last two characters, the underscore and the
    // letter.
    EXPECT_EQ(name.substr(0, name.size() - 2),
              std::string(table[1 + (i - 1) / 4 * 4].shownName).substr(0, name.size() - 2));
  }
  // A set drops duplicates, so 17 algorithms times 4 copies give 68 only if no name repeats.
  EXPECT_EQ(names.size(), 68u);
}

TEST(CandidateTable, EveryCopyIsItsOwnFunctionAtItsRemainder) {
  std::set<std::uintptr_t> addresses;
  for (std::size_t i = 0; i < candidates::kCandidateCount; ++i) {
    // The insert fails when two entries share one address, as they would if identical functions
    // were folded into one at link time.
    EXPECT_TRUE(addresses.insert(address(i)).second) << candidates::candidateTable()[i].shownName;
    char digit = "0123456789ABCDEF"[address(i) % 16];
    // kPlacement runs parallel to the table, one digit per entry, so a new algorithm needs its
    // four digits there at the same position.
    EXPECT_EQ(digit, kPlacement[i]) << candidates::candidateTable()[i].shownName;
  }
}

TEST(CandidateTable, FourCopiesOfAnAlgorithmHaveIdenticalBytes) {
  const auto symbols = testsupport::ownFunctionSymbols();
  ASSERT_TRUE(symbols.count(address(0))) << "no symbol size for CompareStr";
  for (std::size_t first = 1; first < candidates::kCandidateCount; first += 4) {
    auto a = symbols.find(address(first));
    ASSERT_NE(a, symbols.end()) << candidates::candidateTable()[first].shownName
                                << " has no sized symbol";
    const auto* bytesA = reinterpret_cast<const unsigned char*>(address(first));
    for (std::size_t copy = first + 1; copy < first + 4; ++copy) {
      auto b = symbols.find(address(copy));
      ASSERT_NE(b, symbols.end()) << candidates::candidateTable()[copy].shownName;
      // Sizes must agree before the bytes are compared, since the one length taken from copy a
      // bounds the reading of both copies.
      ASSERT_EQ(a->second.size, b->second.size) << candidates::candidateTable()[copy].shownName;
      const auto* bytesB = reinterpret_cast<const unsigned char*>(address(copy));
      // A relative call counts from its own address, so copies calling the same target hold
      // different displacements without being different code.
      const auto difference = candidates::firstCopyDifference(bytesA, bytesB, a->second.size);
      EXPECT_FALSE(difference) << candidates::candidateTable()[copy].shownName << " differs at byte "
                               << *difference;
    }
  }
}

TEST(EntryName, DropsOnlyACopyLetterAfterAnUnderscore) {
  struct Case {
    std::string_view name, algorithm;
    std::optional<std::size_t> copy;
  };
  // The near misses are a letter past d, a capital, a letter without its underscore, and a name
  // that would be left empty.
  for (const Case& c : {Case{"CompareStr_ZAR_Pas_11_a", "CompareStr_ZAR_Pas_11", 0},
                        Case{"CompareStr_YEB_IA32_17_d", "CompareStr_YEB_IA32_17", 3},
                        Case{"CompareStrRTL", "CompareStrRTL", std::nullopt},
                        Case{"CompareStr_X_e", "CompareStr_X_e", std::nullopt},
                        Case{"CompareStr_X_A", "CompareStr_X_A", std::nullopt},
                        Case{"CompareStr_Xa", "CompareStr_Xa", std::nullopt},
                        Case{"_a", "_a", std::nullopt}}) {
    EXPECT_EQ(candidates::algorithmOf(c.name), c.algorithm) << c.name;
    EXPECT_EQ(candidates::copyOf(c.name), c.copy) << c.name;
  }
  EXPECT_EQ(candidates::copyName("CompareStr_Own_1", 2), "CompareStr_Own_1_c");
}

}  // namespace
