// Messages of OsError, in the wording the tool shows in its error boxes.
#include "platform/os_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

std::string osErrorMessage(int code) {
  if (code == 0) return "A call to an OS function failed";
  char head[48];
  std::snprintf(head, sizeof head, "System Error.  Code: %d.", code);
  // strerror_r in its GNU form: returns the text, which may not be buf.
  char buf[256];
  const char* text = strerror_r(code, buf, sizeof buf);
  return std::string(head) + "\n" + text;
}

OsError::OsError(int code) : Exception(osErrorMessage(code)), code_(code) {}

void raiseLastOsError() { throw OsError(errno); }

}  // namespace platform
