// Messages of OsError, in the wording the tool shows in its error boxes, with
// the system's message text for the code.
#include "platform/os_error.h"

#include <windows.h>

#include <cstdio>

namespace platform {

std::string osErrorMessage(int code) {
  if (code == 0) return "A call to an OS function failed";
  char head[48];
  std::snprintf(head, sizeof head, "System Error.  Code: %d.", code);
  return std::string(head) + "\r\n" + systemErrorText(code);
}

std::string systemErrorText(int code) {
  char buf[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                               FORMAT_MESSAGE_MAX_WIDTH_MASK,
                           nullptr, static_cast<DWORD>(code), 0, buf, sizeof buf, nullptr);
  std::string text(buf, n);
  // The system ends its texts with a full stop and a line break; the tool
  // shows them without.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

OsError::OsError(int code) : Exception(osErrorMessage(code)), code_(code) {}

void clearLastOsError() { SetLastError(0); }

void setLastOsError(int code) { SetLastError(static_cast<DWORD>(code)); }

void raiseLastOsError() { throw OsError(static_cast<int>(GetLastError())); }

int waitTimedOutCode() { return WAIT_TIMEOUT; }

}  // namespace platform
