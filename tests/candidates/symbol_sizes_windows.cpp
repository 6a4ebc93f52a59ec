// COFF symbols have no size. A function's length here is the distance to the
// next symbol of its section, less the NOP padding that aligns the next
// entry: the shortest tail that reads, instruction by instruction, as NOPs.
// Identical copies therefore get identical lengths, and the bytes compared
// are the code alone.
#include "tests/candidates/symbol_sizes.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/module_version.h"

namespace testsupport {
namespace {

// Length of the NOP instruction at p (at most `left` bytes), or 0. These are
// the forms assemblers and compilers pad code with on IA-32.
std::size_t nopLength(const unsigned char* p, std::size_t left) {
  std::size_t i = 0;
  while (i < left && (p[i] == 0x66 || p[i] == 0x2E)) ++i;  // operand-size, CS prefixes
  if (i >= left) return 0;
  if (p[i] == 0x90) return i + 1;
  auto modrmLength = [&](std::size_t at, bool zeroDisplacement) -> std::size_t {
    // The ModR/M byte at `at` with its SIB byte and displacement, 32-bit
    // addressing; 0 when it runs past the end.
    if (at >= left) return 0;
    const unsigned mod = p[at] >> 6, rm = p[at] & 7;
    std::size_t n = 1;
    if (mod != 3 && rm == 4) ++n;  // SIB
    if (mod == 1) n += 1;
    else if (mod == 2) n += 4;
    else if (mod == 0 && (rm == 5 || (rm == 4 && at + 1 < left && (p[at + 1] & 7) == 5))) n += 4;
    if (at + n > left) return 0;
    if (zeroDisplacement)
      for (std::size_t k = at + n - (mod == 1 ? 1 : mod == 2 ? 4 : 0); k < at + n; ++k)
        if (p[k] != 0) return 0;
    return n;
  };
  if (p[i] == 0x0F && i + 1 < left && p[i + 1] == 0x1F) {  // nopl / nopw
    if (i + 2 >= left || ((p[i + 2] >> 3) & 7) != 0) return 0;
    std::size_t m = modrmLength(i + 2, false);
    return m ? i + 2 + m : 0;
  }
  if (p[i] == 0x89 && i + 1 < left && (p[i + 1] == 0xF6 || p[i + 1] == 0xFF))
    return i + 2;  // mov esi, esi / mov edi, edi
  if (p[i] == 0x8D && i + 1 < left) {  // lea reg, [reg + 0]
    const unsigned modrm = p[i + 1], mod = modrm >> 6, reg = (modrm >> 3) & 7, rm = modrm & 7;
    if (mod == 0 || mod == 3) return 0;
    unsigned base = rm;
    if (rm == 4) {
      if (i + 2 >= left || ((p[i + 2] >> 3) & 7) != 4) return 0;  // SIB without index
      base = p[i + 2] & 7;
    }
    if (base != reg) return 0;
    std::size_t m = modrmLength(i + 1, true);
    return m ? i + 1 + m : 0;
  }
  return 0;
}

bool allNops(const unsigned char* p, std::size_t count) {
  while (count > 0) {
    std::size_t n = nopLength(p, count);
    if (n == 0) return false;
    p += n;
    count -= n;
  }
  return true;
}

std::uint32_t codeLength(const unsigned char* start, std::uint32_t extent) {
  for (std::uint32_t q = 0; q < extent; ++q)
    if (allNops(start + q, extent - q)) return q;
  return extent;
}

template <class T>
T readAt(const std::vector<char>& image, std::size_t offset) {
  if (offset + sizeof(T) > image.size()) throw std::runtime_error("own executable is cut short");
  T value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

}  // namespace

std::map<std::uintptr_t, FunctionSymbol> ownFunctionSymbols() {
  std::ifstream in(platform::runningModuleFileName(), std::ios::binary);
  std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto dos = readAt<IMAGE_DOS_HEADER>(image, 0);
  const auto nt = readAt<IMAGE_NT_HEADERS32>(image, dos.e_lfanew);
  const std::size_t sectionTable =
      dos.e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
  std::vector<IMAGE_SECTION_HEADER> sections;
  for (unsigned i = 0; i < nt.FileHeader.NumberOfSections; ++i)
    sections.push_back(readAt<IMAGE_SECTION_HEADER>(image, sectionTable + i * sizeof(IMAGE_SECTION_HEADER)));

  // The module may not sit at its preferred base: addresses from the real one.
  const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
  const std::size_t symbolTable = nt.FileHeader.PointerToSymbolTable;
  const std::size_t count = nt.FileHeader.NumberOfSymbols;
  if (symbolTable == 0 || count == 0) throw std::runtime_error("own executable has no symbol table");
  const std::size_t strings = symbolTable + count * IMAGE_SIZEOF_SYMBOL;

  struct Symbol {
    std::uintptr_t address;
    int section;
    bool function;
    std::string name;
  };
  std::vector<Symbol> symbols;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = symbolTable + k * IMAGE_SIZEOF_SYMBOL;
    const auto sym = readAt<IMAGE_SYMBOL>(image, at);
    k += sym.NumberOfAuxSymbols;
    if (sym.SectionNumber <= 0 || sym.SectionNumber > static_cast<int>(sections.size())) continue;
    if (sym.StorageClass != IMAGE_SYM_CLASS_EXTERNAL && sym.StorageClass != IMAGE_SYM_CLASS_STATIC)
      continue;
    std::string name;
    if (sym.N.Name.Short != 0) {
      name.assign(reinterpret_cast<const char*>(sym.N.ShortName),
                  strnlen(reinterpret_cast<const char*>(sym.N.ShortName), 8));
    } else if (strings + sym.N.Name.Long < image.size()) {
      name = image.data() + strings + sym.N.Name.Long;
    }
    if (sym.NumberOfAuxSymbols > 0 && name.size() && name[0] == '.') continue;  // section symbol
    const auto& section = sections[sym.SectionNumber - 1];
    symbols.push_back({base + section.VirtualAddress + sym.Value, sym.SectionNumber,
                       ISFCN(sym.Type) != 0, name});
  }
  std::sort(symbols.begin(), symbols.end(),
            [](const Symbol& a, const Symbol& b) { return a.address < b.address; });

  std::map<std::uintptr_t, FunctionSymbol> result;
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    const Symbol& s = symbols[k];
    if (!s.function || result.count(s.address)) continue;
    const auto& section = sections[s.section - 1];
    std::uintptr_t end = base + section.VirtualAddress + section.Misc.VirtualSize;
    for (std::size_t n = k + 1; n < symbols.size(); ++n)
      if (symbols[n].section == s.section && symbols[n].address > s.address) {
        end = symbols[n].address;
        break;
      }
    const auto extent = static_cast<std::uint32_t>(end - s.address);
    const std::uint32_t size = codeLength(reinterpret_cast<const unsigned char*>(s.address), extent);
    if (size > 0) result[s.address] = {s.name, size};
  }
  return result;
}

}  // namespace testsupport
