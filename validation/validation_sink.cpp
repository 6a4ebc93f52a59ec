// The installed window sink.
#include "validation/validation_sink.h"

namespace validation {
namespace {

ValidationSink* installed = nullptr;

}  // namespace

ValidationSink* installValidationSink(ValidationSink* sink) {
  ValidationSink* previous = installed;
  installed = sink;
  return previous;
}

ValidationSink* installedValidationSink() { return installed; }

}  // namespace validation
