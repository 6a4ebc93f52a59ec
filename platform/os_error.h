// The exception for a failed operating-system call: it carries the system's
// error code and says what the system makes of it.
#pragma once

#include <string>

#include "platform/exception.h"

namespace platform {

class OsError : public Exception {
 public:
  // code is the system's error number (errno on Linux, GetLastError on
  // Windows); 0 stands for a failure the system gave no code for.
  explicit OsError(int code);
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// "System Error.  Code: N." and a line break before the system's text, or
// "A call to an OS function failed" when there is no code.
std::string osErrorMessage(int code);

// The system's own text for an error number, without the heading.
std::string systemErrorText(int code);

// Clears the error number, so a failure that sets none reads as code 0.
void clearLastOsError();

// Leaves an error number behind, as a failed call of the system would.
void setLastOsError(int code);

// Throws OsError with the error number the failed call left behind.
[[noreturn]] void raiseLastOsError();

// The error number of a wait that ran out of time.
int waitTimedOutCode();

namespace detail {
// The system's line break, between the heading and the system's text.
const char* errorTextLineBreak();
}  // namespace detail

}  // namespace platform
