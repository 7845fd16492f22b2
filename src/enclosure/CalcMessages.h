#pragma once
// Messages that more than one enclosure calculation shows.
#include "base/TextCatalog.h"

namespace voxtrel::calcmsg {

inline QString volumeZero() {
  return LookupText(QStringLiteral("Enclosure volume zero! Please check T-S parameter or selected driver type "
                                   "(e.g. Tweeter is not allowed)"),
                    1051);
}
inline QString volumeInputWrong() { return LookupText(QStringLiteral("Volume input wrong!"), 1052); }
inline QString volumeInvalid() { return LookupText(QStringLiteral("Volume invalid!)"), 1716); }
inline QString tsDataError() {
  return LookupText(QStringLiteral("Calculation not possible (T-S data error)! Correct red tagged T-S parameter."),
                    1056);
}

// Qes or Qms <= 0: the driver model cannot be formed from such values.
inline QString qFactorsInvalid() {
  return LookupText(QStringLiteral("Qes and Qms must be greater than 0. Correct the red tagged T-S parameter."), 5351);
}

} // namespace voxtrel::calcmsg
