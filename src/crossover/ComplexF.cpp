/*
 * Converts complex values to magnitude and phase in degrees, one value at a time or a whole span
 * in a branch-free loop. Both forms give the same result for nonzero input: the arctangent covers
 * -90..90 degrees and a negative real part shifts it to 90..270.
 */
#include "crossover/ComplexF.h"

#include "base/VectorMath.h"

#include <cmath>

namespace voxtrel {

PolarF toPolar(ComplexF value) {
  PolarF polar;
  polar.magnitude = std::sqrt(squaredMagnitude(value));
  if (value.re != 0) {
    // Scaled to degrees. For example, (-1, 1) gives atan(-1) = -45, and the negative real part
    // lifts it to 135.
    polar.phaseDeg = static_cast<float>(std::atan(value.im / value.re) * 57.29577951308232);
    if (value.re < 0)
      polar.phaseDeg += 180;
  } else if (value.im != 0) {
    // With the real part zero the phase lies on an axis. For (0, 0) it stays 0, like the
    // magnitude.
    polar.phaseDeg = value.im > 0 ? 90.0f : -90.0f;
  }
  return polar;
}

VOXTREL_SIMD_CLONES void toPolar(std::span<const ComplexF> values, std::span<PolarF> polar) {
  const ComplexF *in = values.data();
  PolarF *out = polar.data();
  const int count = static_cast<int>(values.size());
  VOXTREL_SIMD_LOOP
  for (int i = 0; i < count; ++i) {
    const float re = in[i].re, im = in[i].im;
    // Both cases computed, then chosen: no branch in the loop.
    const float angle = static_cast<float>(std::atan(im / re) * 57.29577951308232);
    const float shifted = angle + (re < 0) * 180.0f;
    const float onAxis = (im > 0) * 90.0f - (im < 0) * 90.0f;
    out[i].magnitude = std::sqrt(re * re + im * im);
    out[i].phaseDeg = re != 0 ? shifted : onAxis;
  }
}

} // namespace voxtrel
