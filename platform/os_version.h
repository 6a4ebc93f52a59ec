// What the operating system says about itself: the distribution's name and
// the kernel's name, release and version.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct OsRelease {
  std::string prettyName;     // PRETTY_NAME of os-release, e.g. "Debian GNU/Linux 12 (bookworm)"
  std::string kernelName;     // uname: "Linux"
  std::string kernelRelease;  // uname: "6.1.0-18-amd64"
  std::string kernelVersion;  // uname: "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"
};

// Throws OsError when uname fails. A missing or unreadable os-release file is
// no error: the name is then "Linux", the documented default.
OsRelease queryOsRelease();

// PRETTY_NAME from the text of an os-release file (shell-style assignments,
// values quoted or not); "Linux" when it has none.
std::string prettyNameFromOsRelease(std::string_view text);

}  // namespace platform
