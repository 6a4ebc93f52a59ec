// Loads the process control word from the executable's pre-initialisation
// array, which the loader runs before every constructor of the program.
#include "platform/x87_control.h"

namespace platform {
namespace {

void loadProcessControlWord(int, char**, char**) {
  std::uint16_t word = kProcessX87ControlWord;
  asm volatile("fninit\n\tfldcw %0" : : "m"(word));
}

}  // namespace

std::uint16_t currentX87ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word & kX87ControlWordSettings;
}

void restoreCleanX87State() { loadProcessControlWord(0, nullptr, nullptr); }

}  // namespace platform

// Referenced by name from the link line (see platform/CMakeLists.txt) so that
// this object, and with it the entry below, is linked into every program.
extern "C" [[gnu::section(".preinit_array")]]
void (*const tiltyard_x87_preinit)(int, char**, char**);
[[gnu::used]] void (*const tiltyard_x87_preinit)(int, char**, char**) = platform::loadProcessControlWord;
