/*
 * Builds a file's identity from the device and inode numbers that stat reports.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat st {};
  // A dangling symbolic link fails here too, because stat follows it.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace platform
