#include "crossover/ComplexF.h"

#include <cmath>

namespace voxtrel {

PolarF toPolar(ComplexF value) {
  PolarF polar;
  polar.magnitude = std::sqrt(squaredMagnitude(value));
  if (value.re != 0) {
    polar.phaseDeg = static_cast<float>(std::atan(value.im / value.re) * 57.29577951308232);
    if (value.re < 0)
      polar.phaseDeg += 180;
  } else if (value.im != 0) {
    polar.phaseDeg = value.im > 0 ? 90.0f : -90.0f;
  }
  return polar;
}

} // namespace voxtrel
