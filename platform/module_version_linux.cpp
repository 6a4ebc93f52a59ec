// A small ELF reader: the section header table, the section names and the
// one section that holds the record. Both ELF classes are understood, so the
// version of any program file can be asked for; every offset is checked
// against the file size, since the file may be anything.
#include "platform/module_version.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// A section header reduced to what the search needs, widened to 64 bits so that one loop serves
// both ELF classes. nameOffset counts from the start of the names section, offset from the start
// of the file.
struct SectionInfo {
  std::uint64_t nameOffset, offset, size;
};

class ElfFile {
 public:
  explicit ElfFile(const std::string& path) : in_(path, std::ios::binary) {
    if (in_) {
      in_.seekg(0, std::ios::end);
      size_ = static_cast<std::uint64_t>(in_.tellg());
    }
  }

  bool read(std::uint64_t offset, void* out, std::uint64_t count) {
    // Compares count with what is left after offset; offset + count could wrap round with values
    // taken from the file.
    if (!in_ || offset > size_ || count > size_ - offset) return false;
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<bool>(in_);
  }

  template <class Ehdr, class Shdr>
  bool sections(std::vector<SectionInfo>& out, std::uint64_t& namesIndex) {
    Ehdr header;
    if (!read(0, &header, sizeof header)) return false;
    // The loop steps by sizeof(Shdr), so a table with another entry size would be misread.
    if (header.e_shentsize != sizeof(Shdr) || header.e_shnum == 0) return false;
    namesIndex = header.e_shstrndx;
    for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
      Shdr section;
      if (!read(header.e_shoff + i * sizeof(Shdr), &section, sizeof section)) return false;
      // A NOBITS section occupies no bytes in the file; with size 0 it can't pass for one holding
      // a record.
      out.push_back({section.sh_name, section.sh_offset,
                     section.sh_type == SHT_NOBITS ? 0 : section.sh_size});
    }
    // The caller uses namesIndex as a plain subscript, so its range is settled here.
    return namesIndex < out.size();
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

}  // namespace

bool readVersionRecord(const std::string& path, VersionRecord& record) {
  ElfFile file(path);
  unsigned char ident[EI_NIDENT];
  if (!file.read(0, ident, sizeof ident)) return false;
  // Headers and record are copied straight into structs without byte swapping, hence little-endian
  // files only.
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB) return false;

  std::vector<SectionInfo> sections;
  std::uint64_t namesIndex = 0;
  bool ok = ident[EI_CLASS] == ELFCLASS32   ? file.sections<Elf32_Ehdr, Elf32_Shdr>(sections, namesIndex)
            : ident[EI_CLASS] == ELFCLASS64 ? file.sections<Elf64_Ehdr, Elf64_Shdr>(sections, namesIndex)
                                            : false;
  if (!ok) return false;

  const SectionInfo& names = sections[namesIndex];
  constexpr std::uint64_t kNameBytes = sizeof kVersionSectionName;  // with its NUL
  for (const SectionInfo& section : sections) {
    char name[kNameBytes];
    // A name too close to the end of the table to match is skipped, without failing the search.
    if (section.nameOffset > names.size || names.size - section.nameOffset < kNameBytes) continue;
    if (!file.read(names.offset + section.nameOffset, name, kNameBytes)) continue;
    // Comparing the NUL as well keeps out longer names that merely begin the same way.
    if (std::memcmp(name, kVersionSectionName, kNameBytes) != 0) continue;
    // The first section with the right name decides: if its size or signature is wrong, no later
    // one is tried. record is assigned only after both tests.
    if (section.size < sizeof(VersionRecord)) return false;
    VersionRecord found;
    if (!file.read(section.offset, &found, sizeof found)) return false;
    if (std::memcmp(found.signature, kVersionRecordSignature, sizeof found.signature) != 0)
      return false;
    record = found;
    return true;
  }
  return false;
}

// The kernel's link to the running executable, which can be opened without knowing its real path.
std::string runningModuleFileName() { return "/proc/self/exe"; }

}  // namespace platform
