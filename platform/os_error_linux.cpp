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
  return std::string(head) + "\n" + systemErrorText(code);
}

std::string systemErrorText(int code) {
  // strerror_r in its GNU form: returns the text, which may not be buf.
  char buf[256];
  return strerror_r(code, buf, sizeof buf);
}

OsError::OsError(int code) : Exception(osErrorMessage(code)), code_(code) {}

void clearLastOsError() { errno = 0; }

void setLastOsError(int code) { errno = code; }

void raiseLastOsError() { throw OsError(errno); }

int waitTimedOutCode() { return ETIMEDOUT; }

}  // namespace platform
