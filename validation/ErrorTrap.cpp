// The failure reporter.
#include "validation/ErrorTrap.h"

#include "platform/x87_control.h"
#include "validation/candidate_call.h"
#include "validation/validation_sink.h"

namespace validation {

std::string errorTrapMessage(std::int32_t ValidateNo, const platform::ByteString& S1,
                             const platform::ByteString& S2, std::int32_t result) {
  std::string text = "Function failed in Validate" + std::to_string(ValidateNo);
  text += " String1: ";
  text += S1.bytes();
  text += " String2: ";
  text += S2.bytes();
  // No blank before "Result: ": the box has always shown S2 run into it.
  text += "Result: " + std::to_string(result);
  // The box receives a zero-terminated text, so a zero byte in either string
  // ends what it shows.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return text;
}

}  // namespace validation

void ErrorTrap(std::int32_t ValidateNo, const platform::ByteString& S1,
               const platform::ByteString& S2) {
  std::int32_t I = validation::callCandidate(S1.ref(), S2.ref());
  // The call may have left the x87 stack full again (MMX without EMMS):
  // the box is built by the window's code, which must find a clean unit.
  platform::restoreCleanX87State();
  validation::ValidationSink* sink = validation::installedValidationSink();
  if (sink == nullptr || !sink->showErrorDialogChecked()) return;
  std::string text = validation::errorTrapMessage(ValidateNo, S1, S2, I);
  sink->showMessageBox(text.c_str(), validation::kErrorTrapCaption);
}
