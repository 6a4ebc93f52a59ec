// The exception for a failed operating-system call: it carries the system's
// error code and says what the system makes of it.
#pragma once

#include <string>

#include "platform/exception.h"

namespace platform {

class OsError : public Exception {
 public:
  // code is an errno value; 0 stands for a failure the system gave no code for.
  explicit OsError(int code);
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// "System Error.  Code: N." and a line break before the system's text, or
// "A call to an OS function failed" when there is no code.
std::string osErrorMessage(int code);

// Throws OsError with the errno the failed call left behind.
[[noreturn]] void raiseLastOsError();

}  // namespace platform
