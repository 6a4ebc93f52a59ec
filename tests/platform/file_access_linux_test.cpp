// Whether a folder takes new files, as the effective user's open() would
// find: root gives its rights up in a child to be an ordinary user.
#include "platform/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

// The body's result in a child that runs as user 65534 when the test runs
// as root; 98 when the rights cannot be given up.
int asOrdinaryUser(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(98);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(FolderAccess, TellsTheErrorACreationWouldMeet) {
  char pattern[] = "/tmp/tiltyard-access-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  fs::create_directory(folder + "/open");
  fs::create_directory(folder + "/closed");
  chmod((folder + "/open").c_str(), 0777);
  chmod((folder + "/closed").c_str(), geteuid() == 0 ? 0755 : 0555);  // root's folder: only root writes
  chmod(folder.c_str(), 0755);
  std::ofstream(folder + "/file") << "x";

  struct Case {
    std::string folder;
    int error;
  };
  for (const Case& c : {Case{folder + "/open", 0}, Case{folder + "/closed", EACCES},
                        Case{folder + "/none", ENOENT}, Case{folder + "/file", ENOTDIR}}) {
    EXPECT_EQ(asOrdinaryUser([&] { return platform::folderWriteError(c.folder); }), c.error) << c.folder;
  }
  EXPECT_TRUE(platform::folderIsWritable(folder));
  fs::remove_all(folder);
}

// The save dialog starts in the executable's folder only where it is the
// user's own: not a system folder, and not one only root may write, even
// when root runs the tool from there.
TEST(FolderAccess, TheUsersOwnFolderIsNeitherTheSystemsNorOneOnlyRootWrites) {
  char pattern[] = "/tmp/tiltyard-own-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  chmod(folder.c_str(), 0755);
  fs::create_directory(folder + "/open");
  chmod((folder + "/open").c_str(), 0777);

  EXPECT_FALSE(platform::folderIsUsersOwn("/usr/bin"));
  EXPECT_FALSE(platform::folderIsUsersOwn("/usr/local/bin/../bin"));
  EXPECT_FALSE(platform::folderIsUsersOwn(folder + "/missing"));
  EXPECT_TRUE(platform::folderIsUsersOwn(folder + "/open"));  // everyone may write it
  // The test's own folder, writable by its owner alone: the user's, unless
  // the owner is root.
  EXPECT_EQ(platform::folderIsUsersOwn(folder), geteuid() != 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(platform::folderIsUsersOwn(folder));  // an ordinary user's folder, root running
    EXPECT_EQ(asOrdinaryUser([&] { return platform::folderIsUsersOwn(folder) ? 0 : 1; }), 0);
  }
  fs::remove_all(folder);
}

TEST(FolderAccess, TheCurrentFolderIsAbsolute) {
  EXPECT_EQ(platform::currentFolder(), fs::current_path().string());
  EXPECT_TRUE(fs::path(platform::currentFolder()).is_absolute());
}

}  // namespace
