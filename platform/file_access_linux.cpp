#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {

int folderWriteError(const std::string& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  struct stat st {};
  if (::stat(name, &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  // The effective user decides, as it does for open(); a new name needs
  // the right to write the folder and to enter it.
  if (::faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) == 0) return 0;
  return errno;
}

namespace {

// Where the system keeps programs, libraries and settings.
bool isSystemFolder(const std::filesystem::path& folder) {
  static const char* const kSystemFolders[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32",
                                               "/opt", "/etc", "/boot", "/snap"};
  for (const char* name : kSystemFolders) {
    const std::filesystem::path system(name);
    if (std::mismatch(folder.begin(), folder.end(), system.begin(), system.end()).second == system.end())
      return true;
  }
  return false;
}

// A user other than root may write it: its owner (not root), its group
// (not root's) or everyone has the right.
bool writableByANormalUser(const struct stat& st) {
  return (st.st_uid != 0 && (st.st_mode & S_IWUSR)) || (st.st_gid != 0 && (st.st_mode & S_IWGRP)) ||
         (st.st_mode & S_IWOTH);
}

}  // namespace

bool folderIsUsersOwn(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(folder.empty() ? "." : folder, error);
  if (error || isSystemFolder(resolved)) return false;
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0 || !writableByANormalUser(st)) return false;
  return folderIsWritable(resolved.string());
}

std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

}  // namespace platform
