// The system's side of OsError: GetLastError and the system's message
// text for a code.
#include "platform/os_error.h"

#include <windows.h>

namespace platform {

const char* detail::errorTextLineBreak() { return "\r\n"; }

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

void clearLastOsError() { SetLastError(0); }

void setLastOsError(int code) { SetLastError(static_cast<DWORD>(code)); }

void raiseLastOsError() { throw OsError(static_cast<int>(GetLastError())); }

int waitTimedOutCode() { return WAIT_TIMEOUT; }

}  // namespace platform
