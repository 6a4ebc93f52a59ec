// The lines between the tool and its checking process, written and read on
// both sides from here.
//
//   tool -> child   "validate <entry> <0|1: show the error dialog>"
//                   "preflight <entry>"
//   child -> tool   "test <n>"            test n starts
//                   "message <text>"      ErrorTrap's text for the dialog
//                   "timeout"             a call did not return in time
//                   "stuck"               no call for as long, outside the routine
//                   "done <0|1> <failed test> <reason>"
//
// Texts are escaped so that any byte but zero fits in one line.
#pragma once

#include <string>
#include <string_view>

namespace validation::lines {

inline constexpr std::string_view kProcessOption = "--loaded-check-process";

std::string escaped(std::string_view text);
std::string unescaped(std::string_view text);

}  // namespace validation::lines
