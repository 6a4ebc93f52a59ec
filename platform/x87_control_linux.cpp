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

bool x87RegisterStackFull() {
  // The 28-byte protected-mode environment; the tag word holds two bits per
  // register, 11 for empty. FNSTENV masks every exception, so FLDENV puts
  // the environment straight back.
  struct Environment {
    std::uint32_t control, status, tags, rest[4];
  } environment;
  asm volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment));
  for (int reg = 0; reg < 8; ++reg)
    if (((environment.tags >> (2 * reg)) & 3) == 3) return false;
  return true;
}

void restoreCleanX87State() { loadProcessControlWord(0, nullptr, nullptr); }

}  // namespace platform

// Referenced by name from the link line (see platform/CMakeLists.txt) so that
// this object, and with it the entry below, is linked into every program.
extern "C" [[gnu::section(".preinit_array")]]
void (*const tiltyard_x87_preinit)(int, char**, char**);
[[gnu::used]] void (*const tiltyard_x87_preinit)(int, char**, char**) = platform::loadProcessControlWord;
