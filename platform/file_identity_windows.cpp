// A file's identity on Windows is its volume's serial number and its file
// index, read from a handle that asks for no access (so a file open
// elsewhere, even without sharing, still answers); opening follows symbolic
// links and junctions, and the backup flag lets folders be opened too.
#include "platform/file_identity.h"

#include <windows.h>

namespace platform {

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace platform
