/*
 * Formats a time as local time with the pattern nl_langinfo gives for the program's current
 * locale, or with a fixed pattern when the locale has none.
 */
#include "platform/regional_settings.h"

#include <langinfo.h>

namespace platform {
namespace {

std::string format(std::time_t when, nl_item item, const char* fallback) {
  std::tm local{};
  localtime_r(&when, &local);
  const char* pattern = nl_langinfo(item);
  if (!pattern || !*pattern) pattern = fallback;
  char text[128];
  // strftime returns 0 when the result does not fit, which gives an empty string.
  std::size_t n = std::strftime(text, sizeof text, pattern, &local);
  return std::string(text, n);
}

}  // namespace

std::string shortDateText(std::time_t when) { return format(when, D_FMT, "%m/%d/%y"); }

std::string longTimeText(std::time_t when) { return format(when, T_FMT, "%H:%M:%S"); }

}  // namespace platform
