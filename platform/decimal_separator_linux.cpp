// Asks a locale object built from the environment, so the answer does not
// depend on whether the window toolkit has called setlocale yet.
#include "platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

namespace platform {

char userDecimalSeparator() {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, user);
  // A separator of more than one byte (some UTF-8 locales) cannot stand in an
  // 8-bit text as one character; those fall back to the plain point.
  char separator = (point && point[0] != '\0' && point[1] == '\0') ? point[0] : '.';
  freelocale(user);
  return separator;
}

double cNotationToDouble(const char* text) {
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtod_l(text, nullptr, cLocale);
}

}  // namespace platform
