// One file by any path that leads to it; a byte copy is another file.
#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder with two files of equal bytes and an empty subfolder,
// removed again afterwards. The tests add hard or symbolic links there and check that identity
// follows the file a path reaches, not the path's text or the file's content.
class FileIdentityTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tiltyard-identity-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_ / "sub");
    write("a.txt", "same bytes");
    write("copy.txt", "same bytes");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the next step.
  void write(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(FileIdentityTest, PathsToOneFileAgreeAndOtherFilesDiffer) {
  fs::create_hard_link(dir_ / "a.txt", dir_ / "sub" / "hard.txt");
  struct Case {
    std::string other;
    bool same;
  } cases[] = {
      {at("a.txt"), true},
      {at("sub/../a.txt"), true},
      {at("sub/hard.txt"), true},
      {at("copy.txt"), false},
      {at("sub"), false},
      {at("missing.txt"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::isSameFile(at("a.txt"), c.other), c.same) << c.other;
  // Equal paths are not enough: a missing file has no identity, and two absent ones must not count
  // as a match.
  EXPECT_FALSE(platform::isSameFile(at("missing.txt"), at("missing.txt")));
  EXPECT_FALSE(platform::fileIdentity(at("missing.txt")));
  EXPECT_TRUE(platform::fileIdentity(at("sub")));  // a folder has one too
}

TEST_F(FileIdentityTest, SymbolicLinksAreFollowed) {
  std::error_code error;
  fs::create_symlink(dir_ / "a.txt", dir_ / "link.txt", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  EXPECT_TRUE(platform::isSameFile(at("link.txt"), at("a.txt")));
  // gone.txt is never created, so following this link ends at no file.
  fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling.txt", error);
  EXPECT_FALSE(platform::fileIdentity(at("dangling.txt")));
}

}  // namespace
