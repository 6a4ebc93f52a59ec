#include "workbench/command_line.h"

namespace workbench {

Switches parseSwitches(const std::vector<std::string>& parameters) {
  Switches s;
  for (const std::string& p : parameters) {
    if (p.size() != 2 || (p[0] != '-' && p[0] != '/')) continue;
    switch (p[1]) {
      case 'c': case 'C': s.C = true; break;
      case 'b': case 'B': s.B = true; break;
      case 'v': case 'V': s.V = true; break;
      default: break;
    }
  }
  return s;
}

}  // namespace workbench
