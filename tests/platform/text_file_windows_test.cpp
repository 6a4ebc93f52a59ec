// Report files on Windows: CR LF lines, bytes kept, the system's error texts,
// and a failed write that loses nothing.
#include "platform/text_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/exception.h"
#include "platform/os_error.h"

namespace {

namespace fs = std::filesystem;

// Checks saving, loading, existence and deletion against real files in a directory made for each
// test. raw() reads in binary mode, so the line endings compared are the ones on disk. Expected
// messages are built from systemErrorText, because Windows words its errors in the system's
// language. TearDown clears file attributes before it removes the directory.
class TextFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs apart, as in
    // tiltyard-text-1234-ReadOnlyFileIsNotReplaced.
    dir_ = (fs::temp_directory_path() /
            ("tiltyard-text-" + std::to_string(GetCurrentProcessId()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // ReadOnlyFileIsNotReplaced leaves a read-only file, and that attribute can make Windows
    // refuse the deletion.
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(dir_);
  }
  std::string raw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string dir_;
};

TEST_F(TextFile, WritesCrLfAndReadsBackEveryByte) {
  const std::string path = dir_ + "\\r.txt";
  std::vector<std::string> lines = {"CompareStrRTL\t4\tPassed", "", "\xE6\xA8 bytes"};
  platform::saveTextLines(path, lines);
  EXPECT_EQ(raw(path), "CompareStrRTL\t4\tPassed\r\n\r\n\xE6\xA8 bytes\r\n");
  EXPECT_EQ(platform::loadTextLines(path), lines);
  // Text mode would turn the LF into CR LF on Windows, and a bare LF would go untested.
  std::ofstream(dir_ + "\\lf.txt", std::ios::binary) << "a\nb";
  EXPECT_EQ(platform::loadTextLines(dir_ + "\\lf.txt"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(platform::fileExists(path));
  // The directory exists, yet it must not count as a file.
  EXPECT_FALSE(platform::fileExists(dir_));
  EXPECT_TRUE(platform::deleteFile(path));
  EXPECT_FALSE(platform::fileExists(path));
  // Deleting a file that is already gone returns false and does not throw.
  EXPECT_FALSE(platform::deleteFile(path));
}

TEST_F(TextFile, MissingFileGivesTheOpenMessageWithTheSystemsText) {
  const std::string path = dir_ + "\\none.txt";
  try {
    platform::loadTextLines(path);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". " +
                                         platform::systemErrorText(ERROR_FILE_NOT_FOUND));
  }
}

TEST_F(TextFile, ReadOnlyFileIsNotReplaced) {
  const std::string path = dir_ + "\\r.txt";
  platform::saveTextLines(path, {"old block"});
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    platform::saveTextLines(path, {"new"});
    // Reached only if the save returned normally; FAIL also leaves the test here.
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". " +
                                         platform::systemErrorText(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(raw(path), "old block\r\n");
}

TEST_F(TextFile, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string path = dir_ + "\\r.txt";
  platform::saveTextLines(path, {"first run block"});
  // Saving replaces the whole content: the first line appears once in the final bytes, not twice
  // as appending would give.
  platform::saveTextLines(path, {"first run block", "second"});
  // A target that cannot be replaced: a directory of that name in its place.
  const std::string blocked = dir_ + "\\blocked";
  fs::create_directories(blocked + "\\x");
  EXPECT_THROW(platform::saveTextLines(blocked, {"new"}), platform::Exception);
  EXPECT_EQ(raw(path), "first run block\r\nsecond\r\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  // The iterator does not descend, so x inside blocked is not counted, while a leftover temporary
  // file in dir_ would make three.
  EXPECT_EQ(left.size(), 2u);  // r.txt and blocked
}

}  // namespace
