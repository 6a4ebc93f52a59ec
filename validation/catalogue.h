// The validation catalogue: 23 tests of the comparison contract, each run
// against the candidate held in CompareStrFunction. A test returns true when
// every check held; at its first failing check it reports the pair through
// ErrorTrap and returns false. Exceptions raised by the candidate pass out.
#pragma once

#include <array>
#include <cstdint>

#include "platform/byte_string.h"

// Longest prefix or string the tests 4, 5, 6, 7, 15 and 20 build.
inline constexpr std::uint32_t MAXSTRINGSIZE = 1000;

// The strings of stored length 0 that tests 16 to 19 leave behind; they hold
// them until those tests run again or the program ends.
extern platform::ByteString S1Global;
extern platform::ByteString S2Global;

bool Validate1();   // fixed pairs: empty, "A", "B", equal runs of one letter
bool Validate2();   // up to 10000 "A" against the empty string and itself
bool Validate3();   // 1 to 100 "A" against 1 to 100 "/": the first byte decides
bool Validate4();   // equal strings growing to 1000 bytes
bool Validate5();   // common prefix, then "A" against "B"
bool Validate6();   // common prefix, then "B" against "A"
bool Validate7();   // common prefix, then "a" against "A"
bool Validate8();   // every pair of one-byte strings
bool Validate9();   // one byte against two bytes, both orders
bool Validate10();  // two bytes against one byte
bool Validate11();  // two bytes against two bytes
bool Validate12();  // 14-byte common text plus two varying bytes
bool Validate13();  // "a" against a backslash: no case folding
bool Validate14();  // 17-byte strings differing at their eighth byte
bool Validate15();  // common prefix, then "aww" against "Aq"
bool Validate16();  // stored length 0 against 14 "z"
bool Validate17();  // stored length 0 against null
bool Validate18();  // null against stored length 0
bool Validate19();  // two strings of stored length 0
bool Validate20();  // a string of 0 to 999 bytes against itself
bool Validate21();  // a string against itself; registers and x87 unit
bool Validate22();  // equal strings in separate storage; registers and x87 unit
bool Validate23();  // growing strings with extra "k"; registers and x87 unit

namespace validation {

using ValidationTest = bool (*)();

inline constexpr int kValidationTestCount = 23;

// Validate1 to Validate23, in the order the runner calls them.
const std::array<ValidationTest, kValidationTestCount>& validationTests();

}  // namespace validation
