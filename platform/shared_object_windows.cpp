// Shared objects on Windows: the PE header, LoadLibraryW by absolute path,
// the sections from the module's own headers in memory. COFF symbols carry
// no sizes; the kit records end addresses instead.
#include "platform/shared_object.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <utility>

#include "platform/exception.h"
#include "platform/os_error.h"

namespace platform {
namespace {

// Converts from the ANSI code page to UTF-16. The length -1 makes the count include the closing
// NUL, which the last resize drops: "C:\a.dll" gives 9, then 8 characters. A failed conversion
// gives an empty string.
std::wstring widePath(const std::string& path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(length > 0 ? length : 1, L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  return wide;
}

// The shared header holds the handle as void* and does not include windows.h; this gives it back
// its Win32 type.
HMODULE moduleOf(void* handle) { return static_cast<HMODULE>(handle); }

}  // namespace

std::string sharedObjectHeaderProblem(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be opened";
  IMAGE_DOS_HEADER dos{};
  in.read(reinterpret_cast<char*>(&dos), sizeof dos);
  if (in.gcount() != static_cast<std::streamsize>(sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
    return "not a DLL (no PE header)";
  DWORD signature = 0;
  IMAGE_FILE_HEADER file{};
  WORD magic = 0;
  // The DOS header says where the PE signature lies. A seek or read beyond the file leaves the
  // stream failed, and the single test of it below covers all three reads.
  in.seekg(dos.e_lfanew);
  in.read(reinterpret_cast<char*>(&signature), sizeof signature);
  in.read(reinterpret_cast<char*>(&file), sizeof file);
  // The magic is the first field of the optional header, which follows the file header directly.
  in.read(reinterpret_cast<char*>(&magic), sizeof magic);
  if (!in || signature != IMAGE_NT_SIGNATURE) return "not a DLL (no PE header)";
  // Either mark is enough to report a 64-bit file. This comes before the i386 test, which would
  // also refuse such a file but with a less exact reason.
  if (file.Machine == IMAGE_FILE_MACHINE_AMD64 || magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC)
    return "a 64-bit object; tiltyard loads 32-bit x86 objects";
  if (file.Machine != IMAGE_FILE_MACHINE_I386 || magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
    return "not built for 32-bit x86 (i386)";
  if (!(file.Characteristics & IMAGE_FILE_DLL)) return "not a DLL (build it with -shared)";
  return {};
}

SharedObject::SharedObject(const std::string& absolutePath) {
  handle_ = LoadLibraryW(widePath(absolutePath).c_str());
  if (!handle_) throw Exception(systemErrorText(static_cast<int>(GetLastError())));
}

SharedObject::~SharedObject() {
  if (handle_) FreeLibrary(moduleOf(handle_));
}

// Leaves the source with a null handle, so the module is released once.
SharedObject::SharedObject(SharedObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SharedObject& SharedObject::operator=(SharedObject&& other) noexcept {
  // Self-assignment would otherwise release the module and keep its handle.
  if (this != &other) {
    if (handle_) FreeLibrary(moduleOf(handle_));
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

const void* SharedObject::symbol(const char* name) const {
  // A name that the module does not export gives null.
  return reinterpret_cast<const void*>(GetProcAddress(moduleOf(handle_), name));
}

std::vector<MemoryRange> SharedObject::segments() const {
  // The headers of a loaded module lie at its base, as the loader mapped them.
  const auto base = reinterpret_cast<std::uintptr_t>(handle_);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  // The section table follows the optional header, whose size is taken from the file header.
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  std::vector<MemoryRange> ranges;
  for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    // Sections that are not mapped readable are left out, as unreadable segments are on Linux.
    if (!(section->Characteristics & IMAGE_SCN_MEM_READ)) continue;
    // VirtualAddress is an offset from the module's base: base 0x10000000 with offset 0x1000 and
    // VirtualSize 0x234 gives [0x10001000, 0x10001234). VirtualSize is the extent in memory, not
    // the size stored in the file.
    const std::uintptr_t begin = base + section->VirtualAddress;
    ranges.push_back({begin, begin + section->Misc.VirtualSize,
                      (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) != 0});
  }
  return ranges;
}

std::optional<std::uint32_t> SharedObject::functionSize(const void*) const { return std::nullopt; }

}  // namespace platform
