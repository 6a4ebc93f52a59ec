// Shared objects on Linux: the ELF header, dlopen by absolute path with
// RTLD_NOW | RTLD_LOCAL, the segments from dl_iterate_phdr, the sizes from
// the dynamic symbol table.
#include "platform/shared_object.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <utility>

#include "platform/exception.h"

namespace platform {

// The tests go from the general to the particular, and the first that fails names the problem. A
// short read is no error by itself; gcount tells how much of the header is there.
std::string sharedObjectHeaderProblem(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be opened";
  Elf32_Ehdr header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  const bool complete = in.gcount() == static_cast<std::streamsize>(sizeof header);
  if (in.gcount() < EI_NIDENT || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return "not a shared object (no ELF header)";
  // Tested before complete and the other fields: e_ident has the same layout in both classes,
  // while the fields after it need not line up with Elf32_Ehdr.
  if (header.e_ident[EI_CLASS] == ELFCLASS64) return "a 64-bit object; tiltyard loads 32-bit x86 objects";
  if (header.e_ident[EI_CLASS] != ELFCLASS32 || header.e_ident[EI_DATA] != ELFDATA2LSB || !complete)
    return "not a 32-bit little-endian ELF object";
  if (header.e_machine != EM_386) return "not built for 32-bit x86 (i386)";
  if (header.e_type != ET_DYN) return "not a shared object (build it with -shared)";
  return {};
}

SharedObject::SharedObject(const std::string& absolutePath) {
  // Drops an error left by an earlier call, so the reason read below belongs to this dlopen.
  dlerror();
  handle_ = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // Read once and kept, because dlerror clears the error as it returns it.
    const char* reason = dlerror();
    throw Exception(reason ? reason : "cannot be loaded");
  }
}

SharedObject::~SharedObject() {
  if (handle_) dlclose(handle_);
}

// The source keeps a null handle, so its destructor closes nothing and the object is closed once.
SharedObject::SharedObject(SharedObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SharedObject& SharedObject::operator=(SharedObject&& other) noexcept {
  // Without this test, assigning an object to itself would close the handle and then keep it.
  if (this != &other) {
    if (handle_) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

const void* SharedObject::symbol(const char* name) const {
  // dlsym on a handle searches the object and its dependencies; only a
  // definition inside the object itself counts.
  const void* address = dlsym(handle_, name);
  if (!address) return nullptr;
  link_map* map = nullptr;
  Dl_info info{};
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !dladdr(address, &info)) return nullptr;
  // dladdr names the file that holds the address. A symbol found in a dependency has another name
  // than this handle's link map and gives null.
  return info.dli_fbase && map && std::strcmp(info.dli_fname, map->l_name) == 0 ? address : nullptr;
}

std::vector<MemoryRange> SharedObject::segments() const {
  link_map* map = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
  struct Search {
    const link_map* map;
    std::vector<MemoryRange> ranges;
  } search{map, {}};
  // The callback returns 0 to go on to the next object and 1 to stop at the one whose load address
  // and name both match. With no match the list stays empty.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_addr != s->map->l_addr || !info->dlpi_name ||
            std::strcmp(info->dlpi_name, s->map->l_name) != 0)
          return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const auto& ph = info->dlpi_phdr[i];
          // Segments without read permission are left out, so the ranges returned are ones mapped
          // readable.
          if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_R)) continue;
          // p_vaddr is relative to the load address: 0xf7000000 with p_vaddr 0x1000 and p_memsz
          // 0x234 gives [0xf7001000, 0xf7001234). p_memsz also covers the zero-filled tail that
          // the file does not store.
          const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
          s->ranges.push_back({begin, begin + ph.p_memsz, (ph.p_flags & PF_X) != 0});
        }
        return 1;
      },
      &search);
  return search.ranges;
}

std::optional<std::uint32_t> SharedObject::functionSize(const void* address) const {
  Dl_info info{};
  void* entry = nullptr;
  if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) return std::nullopt;
  const auto* symbol = static_cast<const Elf32_Sym*>(entry);
  // dladdr1 finds the nearest symbol at or below the address, so an address inside a function is
  // refused here: only its exact start has a size. A size of 0 in the table means that none is
  // recorded.
  if (
      info.dli_saddr != address || ELF32_ST_TYPE(symbol->st_info) != STT_FUNC || symbol->st_size == 0)
    return std::nullopt;
  return symbol->st_size;
}

}  // namespace platform
