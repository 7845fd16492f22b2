#pragma once
// Complex numbers in single precision, as the network solver holds them.
#include <span>

namespace voxtrel {

struct ComplexF {
  float re = 0;
  float im = 0;
};

struct PolarF {
  float magnitude = 0;
  float phaseDeg = 0; // -90..270
};

inline ComplexF operator+(ComplexF a, ComplexF b) { return {a.re + b.re, a.im + b.im}; }
inline ComplexF operator-(ComplexF a, ComplexF b) { return {a.re - b.re, a.im - b.im}; }
inline ComplexF operator*(ComplexF a, ComplexF b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// (a + jb)/(c + jd) = ((ac + bd) + j(bc - ad))/(c^2 + d^2)
inline ComplexF operator/(ComplexF a, ComplexF b) {
  const float d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
inline float squaredMagnitude(ComplexF a) { return a.re * a.re + a.im * a.im; }

// Magnitude and phase in degrees; the phase follows the arctangent of im/re,
// shifted by 180 degrees for a negative real part.
PolarF toPolar(ComplexF value);
// The same for many values at once (polar must be as long as values).
void toPolar(std::span<const ComplexF> values, std::span<PolarF> polar);

} // namespace voxtrel
