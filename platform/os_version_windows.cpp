// GetVersionEx with the 148-byte OSVERSIONINFO of the ANSI call.
#include "platform/os_version.h"

#include <windows.h>

#include <cstring>

#include "platform/os_error.h"

namespace platform {

OsVersion queryOsVersion() {
  OSVERSIONINFOA info;
  static_assert(sizeof info == 148);
  // Zeroed before the call, so no field holds stack bytes.
  std::memset(&info, 0, sizeof info);
  // GetVersionExA tells from this size which layout it was given and fails when it knows none of
  // that size, so it is set before the call.
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&info)) raiseLastOsError();
#pragma GCC diagnostic pop
  // strnlen stops at the array's end, so a text that fills szCSDVersion without a NUL is still
  // read within bounds.
  return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
                        info.dwPlatformId,
                        std::string(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion))};
}

}  // namespace platform
