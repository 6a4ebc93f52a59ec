// The messages of OsError, in the wording the tool shows in its error boxes,
// the same on every system; the system's text for a code and its error
// number are in os_error_<system>.cpp.
#include "platform/os_error.h"

#include <cstdio>

namespace platform {

std::string osErrorMessage(int code) {
  if (code == 0) return "A call to an OS function failed";
  char head[48];
  std::snprintf(head, sizeof head, "System Error.  Code: %d.", code);
  return std::string(head) + detail::errorTextLineBreak() + systemErrorText(code);
}

OsError::OsError(int code) : Exception(osErrorMessage(code)), code_(code) {}

}  // namespace platform
