// The system's side of OsError: errno and strerror.
#include "platform/os_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

const char* detail::errorTextLineBreak() { return "\n"; }

std::string systemErrorText(int code) {
  // strerror_r in its GNU form: returns the text, which may not be buf.
  char buf[256];
  return strerror_r(code, buf, sizeof buf);
}

void clearLastOsError() { errno = 0; }

void setLastOsError(int code) { errno = code; }

void raiseLastOsError() { throw OsError(errno); }

int waitTimedOutCode() { return ETIMEDOUT; }

}  // namespace platform
