// The installed window sink.
#include "validation/validation_sink.h"

namespace validation {
namespace {
constinit platform::InstallSeam<ValidationSink> seam;
}  // namespace

ValidationSink* installValidationSink(ValidationSink* sink) { return seam.install(sink); }

ValidationSink* installedValidationSink() { return seam.installed(); }

}  // namespace validation
