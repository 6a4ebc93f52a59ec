// Which file a path leads to, as the system knows it: two paths with the same
// identity are one file, whether by a hard link, a symbolic link or another
// spelling of the path. A byte copy is another file.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
  std::uint64_t device = 0;  // the file system (volume) holding it
  std::uint64_t file = 0;    // the file within it (inode, file index)
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what the path leads to, symbolic links followed; none when
// nothing is there or the system cannot say (no access to its folder).
std::optional<FileIdentity> fileIdentity(const std::string& path);

// True when both paths lead to one and the same file.
inline bool isSameFile(const std::string& a, const std::string& b) {
  const auto first = fileIdentity(a);
  return first && first == fileIdentity(b);
}

}  // namespace platform
