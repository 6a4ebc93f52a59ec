// Reading and writing 8-bit text files line by line. Lines are written with
// CR LF after each; reading accepts CR LF, LF or CR. Failures raise the
// platform's file errors: "Cannot open file "name". reason" and
// "Cannot create file "name". reason".
#pragma once

#include <string>
#include <vector>

namespace ui {

std::vector<std::string> readTextLines(const std::string& fileName);
// Replaces the file.
void writeTextLines(const std::string& fileName, const std::vector<std::string>& lines);
// Splits a text at CR LF, LF or CR; text after the last break is a line,
// an empty tail is none.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace ui
