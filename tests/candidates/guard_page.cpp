#include "tests/candidates/guard_page.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testsupport {

GuardedString::GuardedString(std::string_view bytes, std::int32_t storedLength) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t n = bytes.size();
  const std::size_t storage = 8 + (n + 1 + 3) / 4 * 4;  // header + characters + word
  const std::size_t dataPages = (storage + page - 1) / page;
  mappingSize_ = (dataPages + 1) * page;
  mapping_ = mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping_ == MAP_FAILED) throw std::runtime_error("mmap failed");
  char* guard = static_cast<char*>(mapping_) + dataPages * page;
  if (mprotect(guard, page, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
  char* chars = guard - (n + 1 + 3) / 4 * 4;
  std::memset(static_cast<char*>(mapping_), 0xA5, chars - static_cast<char*>(mapping_));
  std::int32_t header[2] = {1, storedLength < 0 ? static_cast<std::int32_t>(n) : storedLength};
  std::memcpy(chars - 8, header, 8);
  std::memcpy(chars, bytes.data(), n);
  chars[n] = 0;
  for (char* junk = chars + n + 1; junk < guard; ++junk) *junk = static_cast<char>(0xC3);
  ref_ = chars;
}

GuardedString::~GuardedString() { munmap(mapping_, mappingSize_); }

}  // namespace testsupport
