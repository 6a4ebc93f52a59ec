// Whether the process's standard error is a terminal, where a progress
// line can be rewritten in place.
#pragma once

namespace platform {

bool standardErrorIsTerminal();

}  // namespace platform
