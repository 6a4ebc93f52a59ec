// What the operating system says about itself: on Linux the distribution's
// name and the kernel's name, release and version; on Windows its version
// record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

struct OsRelease {
  std::string prettyName;     // PRETTY_NAME of os-release, e.g. "Debian GNU/Linux 12 (bookworm)"
  std::string kernelName;     // uname: "Linux"
  std::string kernelRelease;  // uname: "6.1.0-18-amd64"
  std::string kernelVersion;  // uname: "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"
};

// Windows' version record (GetVersionEx): platform id 1 for the 9x line, 2
// for NT; the build number as the system stores it.
struct WindowsVersion {
  std::uint32_t majorVersion;
  std::uint32_t minorVersion;
  std::uint32_t buildNumber;
  std::uint32_t platformId;
  std::string servicePack;  // szCSDVersion up to its first NUL
};

// The running system's own description, in the form it gives it. Throws
// OsError when the system cannot be asked.
using OsVersion = std::variant<OsRelease, WindowsVersion>;
OsVersion queryOsVersion();

// Linux: throws OsError when uname fails. A missing or unreadable os-release file is
// no error: the name is then "Linux", the documented default.
OsRelease queryOsRelease();

// PRETTY_NAME from the text of an os-release file (shell-style assignments,
// values quoted or not); "Linux" when it has none.
std::string prettyNameFromOsRelease(std::string_view text);

}  // namespace platform
