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

// The decimals that show `value` with at least `significant` significant
// digits, and never fewer than `digits`.
int decimalsForSignificant(double value, int digits, int significant = 4);

// Fixed-point text of a 32-bit float in the current locale with at least
// `digits` decimals, more where the value needs them to keep `significant`
// significant digits (0.386 with 2 decimals is "0.386", 0.002248 is
// "0.002248"); zeros beyond `digits` decimals are left off.
QString FormatSignificant(int digits, float value, int significant = 4);

// A number stored as text in either notation ("0,707", "2.2"), shown in the
// current locale's notation with up to 7 significant digits; any other text
// unchanged.
QString numberInUserNotation(const QString &text);

// The value of a text that NormalizeNumberText accepts; nullopt for "ERROR".
std::optional<float> parseNumberText(const QString &text);

// Parses the output of NormalizeNumberText (current locale).
float numberFromNormalized(const QString &normalized);

} // namespace voxtrel
