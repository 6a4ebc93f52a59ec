// Command-line switches: C deletes the old report files, B runs
// "Benchmark All" and ends, V runs "Validate All" and ends; and the lines
// command-line mode says about its parameters and its run record.
#pragma once

#include <string>
#include <vector>

namespace workbench {

struct Switches {
  bool C = false;
  bool B = false;
  bool V = false;
};

// A switch is a parameter of "-" or "/" followed by exactly its letter, in
// either case; any other parameter is no switch.
bool isSwitch(const std::string& parameter);
Switches parseSwitches(const std::vector<std::string>& parameters);

// The one line a batch run gives the parameters it ignores; empty for none.
std::string ignoredParametersLine(const std::vector<std::string>& ignored);
// The line of a start without a batch where no window can be seen.
std::string unseenWindowLine();

// A command-line batch whose run block was written but not its record ends
// with this code.
inline constexpr int kRecordNotWrittenExitCode = 5;
// Whether the record's error was found before the batch (the batch goes on
// without it) or when the block had been written.
enum class RecordFailureTime { Before, After };
// The one line that says the run record is not written, and why.
std::string recordNotWrittenLine(const std::string& error, RecordFailureTime time);

}  // namespace workbench
