#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

}  // namespace platform
