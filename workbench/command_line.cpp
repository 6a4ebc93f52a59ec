/*
 * Text in, text out: parameters become flags, and the message builders return finished lines,
 * newline included, for the caller to print.
 */
#include "workbench/command_line.h"

namespace workbench {

Switches parseSwitches(const std::vector<std::string>& parameters) {
  Switches s;
  for (const std::string& p : parameters) {
    // The length test comes first, so an empty parameter is skipped before p[0] is read, and "-bv"
    // sets neither flag.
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

namespace workbench {

std::string ignoredParametersLine(const std::vector<std::string>& ignored) {
  if (ignored.empty()) return "";
  std::string line = ignored.size() == 1 ? "tiltyard: ignored parameter: " : "tiltyard: ignored parameters: ";
  // The separator goes before each name but the first, so "x" and "y" give "x, y" with nothing
  // trailing.
  for (std::size_t i = 0; i < ignored.size(); ++i) line += (i ? ", " : "") + ignored[i];
  return line + "\n";
}

std::string unseenWindowLine() {
  return "tiltyard: no window can be seen on the offscreen platform, so none stays open "
         "(-B or -V runs a batch)\n";
}

std::string recordNotWrittenLine(const std::string& error, RecordFailureTime time) {
  return std::string(time == RecordFailureTime::Before ? "tiltyard: the run record will not be written, the run goes on: "
                                                       : "tiltyard: the run block was written, its run record not: ") +
         error + "\n";
}

}  // namespace workbench
