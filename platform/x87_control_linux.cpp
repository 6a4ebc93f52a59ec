// Loads the process control word from the executable's pre-initialisation
// array, which the loader runs before every constructor of the program.
#include "platform/x87_control.h"

namespace {

void loadProcessControlWord(int, char**, char**) { platform::restoreCleanX87State(); }

}  // namespace

// Referenced by name from the link line (see platform/CMakeLists.txt) so that
// this object, and with it the entry below, is linked into every program.
extern "C" [[gnu::section(".preinit_array")]]
void (*const tiltyard_x87_preinit)(int, char**, char**);
[[gnu::used]] void (*const tiltyard_x87_preinit)(int, char**, char**) = loadProcessControlWord;
