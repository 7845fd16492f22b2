#pragma once
// Complex numbers in single precision, as the network solver holds them.
namespace voxtrel {

struct ComplexF {
  float re = 0;
  float im = 0;
};

struct PolarF {
  float magnitude = 0;
  float phaseDeg = 0; // -90..270
};

// Intermediate results in double, rounded to single precision when stored.
inline ComplexF makeComplexF(double re, double im) { return {static_cast<float>(re), static_cast<float>(im)}; }
inline ComplexF operator+(ComplexF a, ComplexF b) { return makeComplexF(double(a.re) + b.re, double(a.im) + b.im); }
inline ComplexF operator-(ComplexF a, ComplexF b) { return makeComplexF(double(a.re) - b.re, double(a.im) - b.im); }
inline ComplexF operator*(ComplexF a, ComplexF b) {
  return makeComplexF(double(a.re) * b.re - double(a.im) * b.im, double(a.re) * b.im + double(a.im) * b.re);
}
// (a + jb)/(c + jd) = ((ac + bd) + j(bc - ad))/(c^2 + d^2)
inline ComplexF operator/(ComplexF a, ComplexF b) {
  const double d = double(b.re) * b.re + double(b.im) * b.im;
  return makeComplexF((double(a.re) * b.re + double(a.im) * b.im) / d, (double(a.im) * b.re - double(a.re) * b.im) / d);
}
inline float squaredMagnitude(ComplexF a) { return a.re * a.re + a.im * a.im; }

// Magnitude and phase in degrees; the phase follows the arctangent of im/re,
// shifted by 180 degrees for a negative real part.
PolarF toPolar(ComplexF value);

} // namespace voxtrel
