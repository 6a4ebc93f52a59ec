// The x87 unit's control word and register stack, read and reset the same
// way on every system; each system loads the process control word at start
// from its own start-up hook (x87_control_<system>.cpp).
#include "platform/x87_control.h"

namespace platform {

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

void restoreCleanX87State() {
  std::uint16_t word = kProcessX87ControlWord;
  asm volatile("fninit\n\tfldcw %0" : : "m"(word));
}

}  // namespace platform
