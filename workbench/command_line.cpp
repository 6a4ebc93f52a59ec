/*
 * Recognises the one-letter switches among the parameters and composes the messages about ignored
 * parameters, an unseen window and an unwritten run record.
 */
#include "workbench/command_line.h"

namespace workbench {
namespace {

// The switch's letter in upper case, or 0 for a parameter that is none.
char switchLetter(const std::string& p) {
  // Exactly two characters are required, so "-bx" is no switch; testing the length first keeps
  // both indexes in range.
  if (p.size() != 2 || (p[0] != '-' && p[0] != '/')) return 0;
  switch (p[1]) {
    case 'c': case 'C': return 'C';
    case 'b': case 'B': return 'B';
    case 'v': case 'V': return 'V';
    default: return 0;
  }
}

}  // namespace

bool isSwitch(const std::string& parameter) { return switchLetter(parameter) != 0; }

// Order and repeats do not matter, and other parameters are passed over: "-b", "/V", "x" sets B
// and V.
Switches parseSwitches(const std::vector<std::string>& parameters) {
  Switches s;
  for (const std::string& p : parameters) {
    const char letter = switchLetter(p);
    s.C = s.C || letter == 'C';
    s.B = s.B || letter == 'B';
    s.V = s.V || letter == 'V';
  }
  return s;
}

}  // namespace workbench

namespace workbench {

std::string ignoredParametersLine(const std::vector<std::string>& ignored) {
  // With nothing ignored there is no line at all, not even a newline.
  if (ignored.empty()) return "";
  std::string line = ignored.size() == 1 ? "tiltyard: ignored parameter: " : "tiltyard: ignored parameters: ";
  for (std::size_t i = 0; i < ignored.size(); ++i) line += (i ? ", " : "") + ignored[i];
  return line + "\n";
}

std::string unseenWindowLine() {
  return "tiltyard: no window can be seen on the offscreen platform, so none stays open "
         "(-B or -V runs a batch)\n";
}

// The error text goes in unchanged and the newline is added here, so it should not bring its own.
std::string recordNotWrittenLine(const std::string& error, RecordFailureTime time) {
  return std::string(time == RecordFailureTime::Before ? "tiltyard: the run record will not be written, the run goes on: "
                                                       : "tiltyard: the run block was written, its run record not: ") +
         error + "\n";
}

}  // namespace workbench
