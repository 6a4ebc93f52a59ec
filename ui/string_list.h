// A list of 8-bit lines with load and save of text files (CR LF after each
// line); the batch commands' working copy of a report file.
#pragma once

#include <string>
#include <vector>

namespace ui {

class StringList {
 public:
  int count() const { return static_cast<int>(lines_.size()); }
  // Line i; an index outside the list raises an error.
  const std::string& operator[](int index) const;
  void add(std::string line) { lines_.push_back(std::move(line)); }
  void clear() { lines_.clear(); }
  const std::vector<std::string>& lines() const { return lines_; }

  // Replaces the content with the file's lines.
  void loadFromFile(const std::string& fileName);
  // Writes every line followed by CR LF, replacing the file.
  void saveToFile(const std::string& fileName) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace ui
