// Text files of the string list: CR LF after every line on save, any line
// break on load, the platform's messages on failure.
#include "ui/string_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Checks how a string list is written to and read from a text file, byte for byte. The fixture
// only builds a path in the temporary directory, with the process id in its name; the file appears
// when a test saves or calls write, and the destructor removes it. write and read use binary mode,
// so no line break is translated on the way and the comparisons see what the list itself produced.
class StringListTest : public ::testing::Test {
 protected:
  StringListTest() : file(fs::temp_directory_path() / ("string_list_" + std::to_string(::getpid()) + ".txt")) {}
  ~StringListTest() override { fs::remove(file); }

  void write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  std::string read() {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  fs::path file;
};

TEST_F(StringListTest, SaveWritesCrLfAfterEveryLineAndLoadReadsItBack) {
  ui::StringList list;
  list.add("[20.12.2024 05:00:00] header");
  list.add("Name\xE9\t4\t100");
  list.add("");
  list.saveToFile(file.string());
  EXPECT_EQ(read(), "[20.12.2024 05:00:00] header\r\nName\xE9\t4\t100\r\n\r\n");

  ui::StringList loaded;
  // Loading must replace this line; if it appended, the comparison below would fail.
  loaded.add("old content");
  loaded.loadFromFile(file.string());
  EXPECT_EQ(loaded.lines(), list.lines());
}

TEST_F(StringListTest, LoadAcceptsEveryLineBreak) {
  // Holds CR LF, LF and CR in turn and no break after d, which must still count as a line.
  write("a\r\nb\nc\rd");
  ui::StringList list;
  list.loadFromFile(file.string());
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(StringListTest, FailuresNameTheFile) {
  ui::StringList list;
  const std::string missing = (fs::temp_directory_path() / "no_such_dir" / "x.txt").string();
  try {
    list.loadFromFile(missing);
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  try {
    list.saveToFile(missing);
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + missing + "\". No such file or directory");
  }
}

}  // namespace
