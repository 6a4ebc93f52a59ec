// Whole-file reads and writes through stdio, so errors carry errno's text.
#include "ui/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/exception.h"

namespace ui {
namespace {

struct FileCloser {
  // The result of fclose is dropped here, so writeTextLines releases the handle and closes it
  // itself to notice a failed flush.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Taking the error by value fixes errno before building the message can change it.
[[noreturn]] void fail(const char* what, const std::string& fileName, int error) {
  throw platform::Exception(std::string(what) + " \"" + fileName + "\". " + std::strerror(error));
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // For "a\r\n\nb" this yields "a", an empty line and "b".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skipping the LF of a pair keeps it from adding an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string> readTextLines(const std::string& fileName) {
  File file(std::fopen(fileName.c_str(), "rb"));
  if (!file) fail("Cannot open file", fileName, errno);
  std::string text;
  char buffer[8192];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // fread returns 0 at the end and on an error alike; without this check a partly read file would
  // pass as complete.
  if (std::ferror(file.get())) fail("Cannot open file", fileName, errno);
  return splitLines(text);
}

void writeTextLines(const std::string& fileName, const std::vector<std::string>& lines) {
  // Opening already empties the file, so a later failure leaves it partly written. Binary mode
  // keeps Windows from turning "\r\n" into CR CR LF.
  File file(std::fopen(fileName.c_str(), "wb"));
  if (!file) fail("Cannot create file", fileName, errno);
  for (const std::string& line : lines) {
    // An empty line writes 0 of 0 bytes, which counts as success.
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size() ||
        std::fwrite("\r\n", 1, 2, file.get()) != 2)
      fail("Cannot create file", fileName, errno);
  }
  // A full disk shows only when the buffer goes out; that is a failed write too.
  if (std::fclose(file.release()) != 0) fail("Cannot create file", fileName, errno);
}

}  // namespace ui
