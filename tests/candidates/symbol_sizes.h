// Reads the sizes of the program's own function symbols from its symbol
// table (ELF on Linux, COFF in the PE file on Windows), so tests can compare
// the bytes of the copies of one algorithm.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

// Address -> {name, size} of every sized function symbol of the running program.
struct FunctionSymbol {
  std::string name;
  std::uint32_t size;
};
std::map<std::uintptr_t, FunctionSymbol> ownFunctionSymbols();

}  // namespace testsupport
