// Strings whose storage ends flush against an inaccessible page: the end of
// the aligned 4-byte word that holds the zero byte is the page boundary, and
// the bytes between the zero byte and that boundary hold junk. A candidate
// that reads one byte further faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tests/candidates/pages.h"

namespace testsupport {

class GuardedString {
 public:
  // bytes may hold any values; the stored length is bytes.size() unless
  // storedLength is given (a shorter length word over the same characters).
  explicit GuardedString(std::string_view bytes, std::int32_t storedLength = -1);
  ~GuardedString();
  GuardedString(const GuardedString&) = delete;
  GuardedString& operator=(const GuardedString&) = delete;

  // The reference a candidate receives (never null, also for length 0).
  const char* ref() const { return ref_; }

 private:
  std::unique_ptr<Pages> pages_;
  const char* ref_ = nullptr;
};

}  // namespace testsupport
