#include "platform/terminal.h"

#include <io.h>

#include <cstdio>

namespace platform {

// A console; a program of the GUI subsystem has one only when started
// from it with its handles inherited.
bool standardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace platform
