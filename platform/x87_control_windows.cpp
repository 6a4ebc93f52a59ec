// Loads the process control word from the first of the program's
// constructors. The C runtime resets the x87 unit before constructors run;
// nothing of the tool runs before this one.
#include "platform/x87_control.h"

// Referenced by name from the link line (see platform/CMakeLists.txt) so that
// this object, and with it the constructor below, is linked into every program.
extern "C" [[gnu::constructor(101), gnu::used]] void tiltyard_x87_preinit() {
  platform::restoreCleanX87State();
}
