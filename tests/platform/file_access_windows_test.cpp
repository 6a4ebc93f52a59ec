// Whether a folder takes new files, as the system's access check finds.
#include "platform/file_access.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(FolderAccess, TellsTheErrorACreationWouldMeet) {
  // The process id in the name keeps test runs that overlap from using the same folder.
  const fs::path folder = fs::temp_directory_path() / ("tiltyard-access-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  std::ofstream(folder / "file") << "x";
  EXPECT_EQ(platform::folderWriteError(folder.string()), 0);
  // A trailing backslash must not change the answer.
  EXPECT_TRUE(platform::folderIsWritable(folder.string() + "\\"));
  // A missing folder and a path that names a plain file must give different error codes.
  EXPECT_EQ(platform::folderWriteError((folder / "none").string()), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(platform::folderWriteError((folder / "file").string()), ERROR_DIRECTORY);
  fs::remove_all(folder);
}

// The save dialog starts in the executable's folder only where it is the
// user's own: not the Windows folder or the programs' folders, even where
// an administrator may write them.
TEST(FolderAccess, TheUsersOwnFolderIsNoneOfTheSystems) {
  const fs::path folder = fs::temp_directory_path() / ("tiltyard-own-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  EXPECT_TRUE(platform::folderIsUsersOwn(folder.string()));
  EXPECT_FALSE(platform::folderIsUsersOwn((folder / "none").string()));
  char windows[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  EXPECT_FALSE(platform::folderIsUsersOwn(windows));
  EXPECT_FALSE(platform::folderIsUsersOwn(std::string(windows) + "\\system32"));
  char programs[MAX_PATH];
  if (const DWORD length = GetEnvironmentVariableA("ProgramFiles", programs, MAX_PATH); length > 0 && length < MAX_PATH)
    EXPECT_FALSE(platform::folderIsUsersOwn(std::string(programs) + "/"));
  fs::remove_all(folder);
}

TEST(FolderAccess, TheCurrentFolderIsAbsolute) {
  // Compared as paths, so the kind of separator makes no difference.
  EXPECT_EQ(fs::path(platform::currentFolder()), fs::current_path());
  EXPECT_TRUE(fs::path(platform::currentFolder()).is_absolute());
}

}  // namespace
