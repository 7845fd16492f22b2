#pragma once
// Numbers typed by the user or stored as text: every such text passes through
// NormalizeNumberText before it is converted.
#include <QString>

#include <optional>

namespace voxtrel {

inline const QString kErrorText = QStringLiteral("ERROR");

// Accepts the current locale's notation, then German (decimal comma), then US
// (decimal point); never thousands separators. Returns the value rounded to a
// 32-bit float, fixed-point with `digits` decimals in the current locale, or
// "ERROR".
QString NormalizeNumberText(const QString &text, int digits);

// Fixed-point text with `precision` significant digits and `digits` decimals
// in the current locale; from 10^precision on the text is in exponent notation.
QString formatFixedWithPrecision(double value, int precision, int digits);
// Fixed-point text of a 32-bit float with 7 significant digits and `digits`
// decimals in the current locale.
QString FormatFixed(int digits, float value);

// The value of a text that NormalizeNumberText accepts; nullopt for "ERROR".
std::optional<float> parseNumberText(const QString &text);

// Parses the output of NormalizeNumberText (current locale).
float numberFromNormalized(const QString &normalized);

} // namespace voxtrel
