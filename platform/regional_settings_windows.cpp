// The user's short date and long time formats, applied by the system itself.
#include "platform/regional_settings.h"

#include <windows.h>

namespace platform {
namespace {

SYSTEMTIME localTime(std::time_t when) {
  // Through FILETIME: 100-ns steps since 1601, then the user's time zone.
  ULARGE_INTEGER ticks;
  ticks.QuadPart = (static_cast<unsigned long long>(when) + 11644473600ull) * 10000000ull;
  FILETIME utc{ticks.LowPart, ticks.HighPart}, local;
  SYSTEMTIME out{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &out))
    GetLocalTime(&out);
  return out;
}

}  // namespace

std::string shortDateText(std::time_t when) {
  const SYSTEMTIME t = localTime(when);
  char text[128];
  int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, sizeof text);
  return n > 0 ? std::string(text, n - 1) : std::string();
}

std::string longTimeText(std::time_t when) {
  const SYSTEMTIME t = localTime(when);
  char text[128];
  int n = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, text, sizeof text);
  return n > 0 ? std::string(text, n - 1) : std::string();
}

}  // namespace platform
