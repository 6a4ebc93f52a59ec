// The decimal separator of the user's regional settings, for numbers the
// tool writes into its texts.
#pragma once

namespace platform {

// From the user's regional settings (on Linux LC_NUMERIC: LC_ALL,
// LC_NUMERIC, LANG), whatever locale the process itself has switched to; '.'
// when the setting names no locale here.
char userDecimalSeparator();

// A number in C notation ('.' as separator) whatever the process locale, as
// strtod reads it in the C locale.
double cNotationToDouble(const char* text);

}  // namespace platform
