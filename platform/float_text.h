// Decimal text <-> number, as the report pane reads and shows scores: the
// locale's decimal separator, fixed notation, and the tool's error texts.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The decimal separator of the user's regional settings, read once.
char decimalSeparator();

// An optional sign, digits with at most one decimal separator, an optional
// exponent (E or e, optional sign, digits); blanks around are ignored.
// Anything else throws Exception("'<text>' is not a valid floating point value").
double StrToFloat(std::string_view text);
// Like StrToFloat, but false instead of the exception.
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, double& value, char separator);

// Fixed notation with the given decimals, precision 9 (larger magnitudes
// switch to scientific notation), no thousands separators, the locale's
// decimal separator.
std::string FloatToStrFixed(double value, int decimals);
std::string FloatToStrFixed(double value, int decimals, char separator);

// The x87 unit's invalid-operation and zero-divide errors, as the window's
// error box shows them; raised where an undefined quotient is computed.
[[noreturn]] void raiseInvalidFloatingPointOperation();
[[noreturn]] void raiseFloatingPointDivisionByZero();

// numerator / denominator with the errors above instead of a NaN or an
// infinity: 0/0 is an invalid operation, x/0 a division by zero.
double checkedDivide(double numerator, double denominator);

}  // namespace platform
