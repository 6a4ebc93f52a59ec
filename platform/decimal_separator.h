// The decimal separator of the user's regional settings, for numbers the
// tool writes into its texts.
#pragma once

namespace platform {

// From the user's LC_NUMERIC (LC_ALL, LC_NUMERIC, LANG), whatever locale the
// process itself has switched to; '.' when the setting names no locale here.
char userDecimalSeparator();

}  // namespace platform
