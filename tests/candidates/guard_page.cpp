/*
 * Builds a string backwards from an inaccessible last page, so that its word-aligned storage ends
 * exactly where access stops.
 */
#include "tests/candidates/guard_page.h"

#include <cstring>

namespace testsupport {

GuardedString::GuardedString(std::string_view bytes, std::int32_t storedLength) {
  const std::size_t page = Pages::pageSize();
  const std::size_t n = bytes.size();
  // Rounds characters plus zero byte up to whole words: n = 3 takes 4 bytes, n = 4 takes 8.
  const std::size_t storage = 8 + (n + 1 + 3) / 4 * 4;  // header + characters + word
  const std::size_t dataPages = (storage + page - 1) / page;
  pages_ = std::make_unique<Pages>(dataPages + 1);
  pages_->denyAccess(dataPages);
  char* guard = pages_->data() + dataPages * page;
  char* chars = guard - (n + 1 + 3) / 4 * 4;
  std::memset(pages_->data(), 0xA5, chars - pages_->data());
  // Only a negative storedLength means the real length; 0 is stored as given.
  std::int32_t header[2] = {1, storedLength < 0 ? static_cast<std::int32_t>(n) : storedLength};
  std::memcpy(chars - 8, header, 8);
  std::memcpy(chars, bytes.data(), n);
  chars[n] = 0;
  for (char* junk = chars + n + 1; junk < guard; ++junk) *junk = static_cast<char>(0xC3);
  ref_ = chars;
}

GuardedString::~GuardedString() = default;

}  // namespace testsupport
