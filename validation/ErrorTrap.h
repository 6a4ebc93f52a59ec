// The failure reporter every validation test calls at its first failing
// comparison: asks the candidate once more and, when the user wants it,
// shows the pair and the result in a message box.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_string.h"

// Calls CompareStrFunction(S1, S2) once more, always; then shows the message
// box through the installed sink when its show-error-dialog box is ticked.
// An exception raised by the candidate passes out to the caller.
void ErrorTrap(std::int32_t ValidateNo, const platform::ByteString& S1,
               const platform::ByteString& S2);

namespace validation {

// The box's text for a failing pair and the candidate's result, cut at its
// first zero byte, as the message box would show it.
std::string errorTrapMessage(std::int32_t ValidateNo, const platform::ByteString& S1,
                             const platform::ByteString& S2, std::int32_t result);

inline constexpr const char* kErrorTrapCaption = "Error";

}  // namespace validation
