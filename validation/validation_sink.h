// What the validation layer needs from the window: the state of the
// show-error-dialog check box and a modal message box. The window implements
// it and installs itself; with nothing installed no box is ever shown.
#pragma once

#include "platform/install_seam.h"

namespace validation {

class ValidationSink {
 public:
  virtual ~ValidationSink() = default;
  // Read afresh on every failure.
  virtual bool showErrorDialogChecked() = 0;
  // A modal box with an OK button; returns when the user has closed it. The
  // text is zero-terminated: it ends at its first zero byte.
  virtual void showMessageBox(const char* text, const char* caption) = 0;
};

// Installs the sink (null removes it) and returns the one it replaces. The
// caller keeps ownership and puts the previous one back before destroying it.
ValidationSink* installValidationSink(ValidationSink* sink);
ValidationSink* installedValidationSink();

// Installs a sink for the lifetime of the object and puts back the previous
// one afterwards.
using ScopedValidationSink = platform::ScopedInstall<ValidationSink, installValidationSink>;

}  // namespace validation
