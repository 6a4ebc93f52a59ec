/*
 * Takes all pages as one private anonymous mapping and closes single ones with mprotect; a failed
 * mapping or protection call throws.
 */
#include "tests/candidates/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

std::size_t Pages::pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

Pages::Pages(std::size_t count) : size_(count * pageSize()) {
  void* mapping = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::runtime_error("mmap failed");
  data_ = static_cast<char*>(mapping);
}

// One call unmaps the whole block, including pages that were made inaccessible.
Pages::~Pages() { munmap(data_, size_); }

void Pages::denyAccess(std::size_t index) {
  if (mprotect(data_ + index * pageSize(), pageSize(), PROT_NONE) != 0)
    throw std::runtime_error("mprotect failed");
}

}  // namespace testsupport
