#pragma once
// Arithmetic that remembers whether any step went wrong: a division by zero,
// the root, logarithm or non-integer power of a negative number, or a result
// that is not finite. The model inits use it to refuse values they cannot
// turn into a model instead of passing NaN on to the sweeps.
#include <cmath>

namespace voxtrel {

class CheckedMath {
public:
  double div(double numerator, double denominator) {
    if (denominator == 0.0)
      failed_ = true;
    return check(numerator / denominator);
  }
  double root(double x) {
    if (x < 0.0)
      failed_ = true;
    return check(std::sqrt(x));
  }
  double power(double x, double exponent) {
    if (x < 0.0 && exponent != std::trunc(exponent))
      failed_ = true;
    return check(std::pow(x, exponent));
  }
  double log10(double x) {
    if (x <= 0.0)
      failed_ = true;
    return check(std::log10(x));
  }
  double check(double value) {
    if (!std::isfinite(value))
      failed_ = true;
    return value;
  }
  bool ok() const { return !failed_; }

private:
  bool failed_ = false;
};

} // namespace voxtrel
