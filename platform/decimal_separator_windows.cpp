// The decimal separator of the user's regional settings (LOCALE_SDECIMAL),
// whatever locale the C runtime has been switched to.
#include "platform/decimal_separator.h"

#include <windows.h>

#include <cstdlib>
#include <locale.h>

namespace platform {

char userDecimalSeparator() {
  char text[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) == 0) return '.';
  // A separator of more than one character cannot stand in an 8-bit text as
  // one character; those fall back to the plain point.
  return text[0] != '\0' && text[1] == '\0' ? text[0] : '.';
}

double cNotationToDouble(const char* text) {
  static _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
  return _strtod_l(text, nullptr, cLocale);
}

}  // namespace platform
