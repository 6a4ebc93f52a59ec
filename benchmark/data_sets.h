// The three fixed data sets of the timed sub-benchmarks. Built once at
// start-up; identical on every machine, so results taken anywhere compare.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/byte_string.h"

inline constexpr std::uint32_t SUBBENCH1STRARRAYSIZE = 50;
inline constexpr std::uint32_t SUBBENCH2STRARRAYSIZE = 256;
inline constexpr std::uint32_t SUBBENCH3STRARRAYSIZE = 76;

// Set 1: 50 mixed strings of growing length, entry 0 empty.
extern std::vector<platform::ByteString> SubBench1StringArray;
// Set 2: 256 strings, entry k the first k bytes of one 255-byte string that
// begins with "S" and goes on with the generator's first 254 draws.
extern std::vector<platform::ByteString> SubBench2StringArray;
// Set 3: 76 short names of people and firms.
extern std::vector<platform::ByteString> SubBench3StringArray;

// Each requires its array to hold its size constant's number of entries
// already (the main window sizes them) and assigns entries by index; every
// entry gets storage of its own.
void FillSubBench1StringArray();
void FillSubBench2StringArray();
void FillSubBench3StringArray();

// Sizes the three arrays afresh and fills them, in the order the window
// builds them at start-up (set 2 draws from the generator as it stands).
void buildDataSets();
