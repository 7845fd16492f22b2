/*
 * Parses number texts in the current, German and US notations, and formats floats as fixed-point
 * text with a limited count of significant digits. parseNumberText underlies NormalizeNumberText
 * and numberInUserNotation. The formatters round to significant digits first and then pad to the
 * requested decimals.
 */
#include "base/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace voxtrel {
namespace {

std::optional<double> parseIn(QLocale locale, const QString &text) {
  // Rejecting group separators makes the German attempt fail on "1.234" rather than read 1234, so
  // the US attempt reads it as 1.234.
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Rounds to `precision` significant digits, as a fixed-point formatter with
// that precision does before it pads to the requested decimals.
double roundToSignificant(double value, int precision) {
  char buffer[64];
  // Printing in exponent notation with precision - 1 fraction digits rounds to precision
  // significant digits: 3.14159265 at 7 prints "3.141593e+00" and reads back as 3.141593.
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
  return std::strtod(buffer, nullptr);
}

} // namespace

QString formatFixedWithPrecision(double value, int precision, int digits) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // From 10^precision on there are no digits left for a fraction, so exponent notation is used,
  // e.g. for 1e8 at precision 8.
  if (value != 0.0 && std::fabs(value) >= std::pow(10.0, precision))
    return locale.toString(value, 'E', precision - 1);
  return locale.toString(roundToSignificant(value, precision), 'f', std::max(digits, 0));
}

std::optional<float> parseNumberText(const QString &text) {
  std::optional<double> value = parseIn(QLocale(), text);
  if (!value)
    value = parseIn(QLocale(QLocale::German, QLocale::Germany), text);
  if (!value)
    value = parseIn(QLocale(QLocale::English, QLocale::UnitedStates), text);
  if (!value)
    return std::nullopt;
  // The value is narrowed to a float here, so 0.1 becomes 0.100000001490116.
  return static_cast<float>(*value);
}

QString NormalizeNumberText(const QString &text, int digits) {
  const std::optional<float> value = parseNumberText(text);
  if (!value)
    return kErrorText;
  return formatFixedWithPrecision(*value, 8, digits);
}

QString FormatFixed(int digits, float value) { return formatFixedWithPrecision(value, 7, digits); }

int decimalsForSignificant(double value, int digits, int significant) {
  // Beyond this a 32-bit value has nothing more to show.
  constexpr int kMostDecimals = 12;
  if (value == 0.0 || !std::isfinite(value))
    return digits;
  // leading is the power of ten of the first digit: 0.002248 gives -3, so 4 significant digits
  // need 4 - 1 + 3 = 6 decimals, capped at 12 and never fewer than digits.
  const int leading = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return std::max(digits, std::min(significant - 1 - leading, kMostDecimals));
}

QString FormatSignificant(int digits, float value, int significant) {
  int decimals = decimalsForSignificant(value, digits, significant);
  // Leave off the zeros that only the significant digits asked for.
  double scaled = std::round(std::fabs(double(value)) * std::pow(10.0, decimals));
  // For 0.5 with 2 digits, decimals starts at 4 and scaled at 5000; two zeros come off, and the
  // loop stops at 2 decimals, giving "0.50".
  while (decimals > digits && scaled != 0.0 && std::fmod(scaled, 10.0) == 0.0) {
    scaled /= 10.0;
    --decimals;
  }
  return FormatFixed(decimals, value);
}

QString numberInUserNotation(const QString &text) {
  const std::optional<float> value = parseNumberText(text);
  if (!value)
    return text;
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // 'g' with 7 digits drops trailing zeros, so "0,707" shows as "0.707" in a US locale.
  return locale.toString(double(*value), 'g', 7);
}

float numberFromNormalized(const QString &normalized) {
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  // QLocale returns 0 for a text it cannot read, such as "ERROR".
  return locale.toFloat(normalized);
}

} // namespace voxtrel
