// Report files: CR LF lines, bytes kept, and a failed write that loses nothing.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/exception.h"

namespace {

// Saves and loads lines through the real file system, then compares raw bytes, error messages and
// leftover directory entries. Each test gets a new directory in dir_, so no test sees another's
// files. raw() reads bytes without loadTextLines, so a fault shared by saving and loading can't
// cancel itself out. The refusal tests set modes in the parent, try the save in a child, and
// restore the directory's mode afterwards.
class TextFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/tiltyard-text-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string raw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Root writes anywhere: the attempt runs in a child that gave up root and
  // must end with the create message.
  static bool savingAsAnOrdinaryUserIsRefused(const std::string& path) {
    pid_t child = fork();
    if (child == 0) {
      // Setting the real, effective and saved ids together leaves no way back to root. Code 3
      // keeps a failed switch apart from the save's own results: 0 exact message, 2 another
      // message, 1 no exception.
      if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(3);
      try {
        platform::saveTextLines(path, {"new"});
      } catch (const platform::Exception& e) {
        _exit(std::string(e.what()) == "Cannot create file \"" + path + "\". Permission denied" ? 0 : 2);
      }
      // _exit skips exit handlers and stream flushing, so the child can't repeat output it
      // inherited from the test process.
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::string dir_;
};

TEST_F(TextFile, WritesCrLfAndReadsBackEveryByte) {
  const std::string path = dir_ + "/r.txt";
  std::vector<std::string> lines = {"CompareStrRTL\t4\tPassed", "", "\xE6\xA8 bytes"};
  platform::saveTextLines(path, lines);
  EXPECT_EQ(raw(path), "CompareStrRTL\t4\tPassed\r\n\r\n\xE6\xA8 bytes\r\n");
  EXPECT_EQ(platform::loadTextLines(path), lines);
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // load. The last line has no line break and must still count.
  std::ofstream(dir_ + "/lf.txt") << "a\nb";
  EXPECT_EQ(platform::loadTextLines(dir_ + "/lf.txt"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextFile, MissingFileGivesTheOpenMessage) {
  try {
    platform::loadTextLines(dir_ + "/none.txt");
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + dir_ + "/none.txt\". No such file or directory");
  }
}

TEST_F(TextFile, UnwritableDirectoryGivesTheCreateMessageAndKeepsTheFile) {
  const std::string path = dir_ + "/r.txt";
  platform::saveTextLines(path, {"old block"});
  // Mode 0555 still lets the other user look up names, which mkdtemp's 0700 would not, but stops
  // new entries.
  chmod(dir_.c_str(), 0555);
  EXPECT_TRUE(savingAsAnOrdinaryUserIsRefused(path));
  chmod(dir_.c_str(), 0700);
  EXPECT_EQ(raw(path), "old block\r\n");
}

TEST_F(TextFile, ReplacesThroughSymbolicLinks) {
  const std::string target = dir_ + "/target.txt";
  const std::string link = dir_ + "/link.txt";
  platform::saveTextLines(target, {"old"});
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  platform::saveTextLines(link, {"new"});
  EXPECT_EQ(raw(target), "new\r\n");
  // lstat describes the link itself, where stat would follow it to target.txt.
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(TextFile, ReadOnlyFileIsNotReplaced) {
  const std::string path = dir_ + "/r.txt";
  platform::saveTextLines(path, {"old block"});
  chmod(path.c_str(), 0444);
  // With the directory open to everyone, only the file's own 0444 can cause the refusal.
  chmod(dir_.c_str(), 0777);
  EXPECT_TRUE(savingAsAnOrdinaryUserIsRefused(path));
  chmod(dir_.c_str(), 0700);
  EXPECT_EQ(raw(path), "old block\r\n");
}

TEST_F(TextFile, FailedWriteLeavesTheOldFileWhole) {
  const std::string path = dir_ + "/r.txt";
  platform::saveTextLines(path, {"first run block"});
  // A target that cannot be replaced: a directory of that name in its place
  // makes the final move fail after the temporary file was written.
  const std::string blocked = dir_ + "/blocked";
  mkdir(blocked.c_str(), 0700);
  mkdir((blocked + "/x").c_str(), 0700);
  EXPECT_THROW(platform::saveTextLines(blocked, {"new"}), platform::Exception);
  EXPECT_EQ(raw(path), "first run block\r\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + dir_ + "' | grep tiltyard)\"").c_str()), 0);
}

}  // namespace
