// The general exception class of the tool: an error with a fixed message,
// shown by the window's default error box when it escapes a command.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
