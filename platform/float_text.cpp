/*
 * Converts decimal text to a double and back, and divides with exceptions where a zero divisor
 * would give NaN or infinity. The parser checks the text itself and builds a copy with '.' as
 * separator, so the conversion behind it meets a single notation; the formatter works the other
 * way, swapping the separator in after snprintf. Overloads without a separator pass on the cached
 * one.
 */
#include "platform/float_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/decimal_separator.h"
#include "platform/exception.h"

namespace platform {

char decimalSeparator() {
  // Scores are converted hundreds of thousands of times in one sort: ask the
  // regional settings once.
  static const char separator = userDecimalSeparator();
  return separator;
}

bool TryStrToFloat(std::string_view text, double& value) {
  return TryStrToFloat(text, value, decimalSeparator());
}

bool TryStrToFloat(std::string_view text, double& value, char separator) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string_view t = text.substr(b, e - b);
  // Validate the shape first; then hand a normalised copy to strtod.
  std::string normal;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      normal += c;
    } else if (c == separator && !point) {
      // A second separator falls through to the break, so "1.2.3" stops there and fails the
      // end-of-text test below.
      point = true;
      normal += '.';
    } else {
      break;
    }
  }
  // "-" or a lone separator ends here, while "5." and ".5" pass.
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
    bool expDigits = false;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
      normal += t[i];
      expDigits = true;
    }
    if (!expDigits) return false;
  }
  if (i != t.size()) return false;
  value = cNotationToDouble(normal.c_str());
  // Well-shaped text can still be out of range; value has been overwritten by then, even though
  // the result is false.
  return std::isfinite(value);
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryStrToFloat(text, value))
    throw Exception("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

std::string FloatToStrFixed(double value, int decimals) {
  return FloatToStrFixed(value, decimals, decimalSeparator());
}

std::string FloatToStrFixed(double value, int decimals, char separator) {
  char text[64];
  // From 1e9 on, decimals is ignored: 1234567890 gives 1.23456789E+09 before the separator is put
  // in.
  if (std::fabs(value) >= 1e9)
    std::snprintf(text, sizeof text, "%.8E", value);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  // snprintf already uses LC_NUMERIC's separator; make sure of it either way.
  for (char& c : result)
    if (c == '.' || c == ',') c = separator;
  return result;
}

void raiseInvalidFloatingPointOperation() {
  throw Exception("Invalid floating point operation");
}

void raiseFloatingPointDivisionByZero() {
  throw Exception("Floating point division by zero");
}

double checkedDivide(double numerator, double denominator) {
  if (denominator == 0) {
    // The raise functions don't return, so the zero-divide line is reached only with a nonzero
    // numerator.
    if (numerator == 0 || std::isnan(numerator)) raiseInvalidFloatingPointOperation();
    raiseFloatingPointDivisionByZero();
  }
  return numerator / denominator;
}

}  // namespace platform
