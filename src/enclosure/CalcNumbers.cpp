/*
 * Reads field texts through the number normaliser and supplies the power function that the
 * formulas use.
 */
#include "enclosure/CalcNumbers.h"

#include "base/NumberText.h"

#include <cmath>

namespace voxtrel {

std::optional<float> readField(const QString &text, int digits) {
  const QString normalized = NormalizeNumberText(text.trimmed(), digits);
  // kErrorText is what the normaliser gives for text it cannot read as a number.
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized);
}

std::optional<float> readDriverField(const QString &text, int digits) {
  const std::optional<float> value = parseNumberText(text.trimmed());
  if (!value)
    return std::nullopt;
  // The text is parsed once to learn its size, then read again with the decimals that size needs.
  return readField(text, decimalsForSignificant(*value, digits));
}

double powerOf(double x, double e) {
  if (x == 0.0)
    x = 0.01;
  return std::exp(e * std::log(x));
}

} // namespace voxtrel
