// Whether the user may write where a file is to go, asked of the system
// without creating or changing anything.
#pragma once

#include <string>

namespace platform {

// 0 when the user may create files in the folder, else the system's error
// number that creating one would fail with (errno on Linux, GetLastError on
// Windows), such as "permission denied" or "no such file or directory".
int folderWriteError(const std::string& folder);
inline bool folderIsWritable(const std::string& folder) { return folderWriteError(folder) == 0; }

// Whether a folder is the user's own to put files in: not one of the
// system's (the programs' folders, where an installed copy lives), not one
// that only the administrator may write (even when the administrator runs
// the tool), and one this user may write.
bool folderIsUsersOwn(const std::string& folder);

// The folder a file name without one would be in; its absolute path.
std::string currentFolder();

}  // namespace platform
