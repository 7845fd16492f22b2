#include "base/NumberText.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace voxtrel {
namespace {

std::optional<double> parseIn(QLocale locale, const QString &text) {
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
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
  return std::strtod(buffer, nullptr);
}

} // namespace

QString formatFixedWithPrecision(double value, int precision, int digits) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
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
  return static_cast<float>(*value);
}

QString NormalizeNumberText(const QString &text, int digits) {
  const std::optional<float> value = parseNumberText(text);
  if (!value)
    return kErrorText;
  return formatFixedWithPrecision(*value, 8, digits);
}

QString FormatFixed(int digits, float value) { return formatFixedWithPrecision(value, 7, digits); }

float numberFromNormalized(const QString &normalized) {
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  return locale.toFloat(normalized);
}

} // namespace voxtrel
