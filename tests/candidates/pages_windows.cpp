/*
 * Commits all pages as one VirtualAlloc region and closes single ones with VirtualProtect.
 */
#include "tests/candidates/pages.h"

#include <windows.h>

#include <stdexcept>

namespace testsupport {

std::size_t Pages::pageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

Pages::Pages(std::size_t count) : size_(count * pageSize()) {
  data_ = static_cast<char*>(VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  if (!data_) throw std::runtime_error("VirtualAlloc failed");
}

// MEM_RELEASE demands size 0 and frees the entire region.
Pages::~Pages() { VirtualFree(data_, 0, MEM_RELEASE); }

void Pages::denyAccess(std::size_t index) {
  // Never read, but VirtualProtect fails without a place for the previous protection.
  DWORD old;
  if (!VirtualProtect(data_ + index * pageSize(), pageSize(), PAGE_NOACCESS, &old))
    throw std::runtime_error("VirtualProtect failed");
}

}  // namespace testsupport
