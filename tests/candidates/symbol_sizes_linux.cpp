/*
 * Reads the running executable's file into memory, walks its 32-bit ELF section headers and
 * collects the sized functions of its symbol tables by address.
 */
#include "tests/candidates/symbol_sizes.h"

#include <elf.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace testsupport {

std::map<std::uintptr_t, FunctionSymbol> ownFunctionSymbols() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (image.size() < sizeof(Elf32_Ehdr)) throw std::runtime_error("cannot read own executable");
  auto* ehdr = reinterpret_cast<const Elf32_Ehdr*>(image.data());
  auto* sections = reinterpret_cast<const Elf32_Shdr*>(image.data() + ehdr->e_shoff);
  std::map<std::uintptr_t, FunctionSymbol> result;
  for (int i = 0; i < ehdr->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_SYMTAB) continue;
    // For a symbol table, sh_link is the index of the section with its names; st_name is an offset
    // into that.
    const char* names = image.data() + sections[sections[i].sh_link].sh_offset;
    auto* symbols = reinterpret_cast<const Elf32_Sym*>(image.data() + sections[i].sh_offset);
    std::size_t count = sections[i].sh_size / sizeof(Elf32_Sym);
    for (std::size_t k = 0; k < count; ++k) {
      if (ELF32_ST_TYPE(symbols[k].st_info) != STT_FUNC || symbols[k].st_size == 0) continue;
      // st_value equals the run-time address only when the program runs at its linked base. Of
      // aliases at one address, the last read stays.
      result[symbols[k].st_value] = {names + symbols[k].st_name, symbols[k].st_size};
    }
  }
  return result;
}

}  // namespace testsupport
