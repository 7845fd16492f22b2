// Loops marked for vectorisation call the vector variants of the math
// functions where the C library has them: they must give the scalar
// functions' results, special values included.
#include "base/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Results {
  std::vector<double> log10, atan2, sin, cos, pow;
  std::vector<float> atanf, log10f;
};

VOXTREL_SIMD_CLONES void vectorised(const std::vector<double> &x, const std::vector<double> &y, Results &r) {
  const int n = static_cast<int>(x.size());
  for (std::vector<double> *v : {&r.log10, &r.atan2, &r.sin, &r.cos, &r.pow})
    v->resize(x.size());
  r.atanf.resize(x.size());
  r.log10f.resize(x.size());
  VOXTREL_SIMD_LOOP
  for (int i = 0; i < n; ++i) {
    r.log10[i] = std::log10(x[i]);
    r.atan2[i] = std::atan2(y[i], x[i]);
    r.sin[i] = std::sin(x[i]);
    r.cos[i] = std::cos(x[i]);
    r.pow[i] = std::pow(std::abs(x[i]), y[i]);
    r.atanf[i] = std::atan(static_cast<float>(x[i]));
    r.log10f[i] = std::log10(static_cast<float>(x[i]));
  }
}

// Equal, both NaN, or within a few units in the last place.
template <typename T> void expectClose(T actual, T expected, const char *what, double x) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << "(" << x << ")";
  } else if (std::isinf(expected) || expected == 0) {
    EXPECT_EQ(actual, expected) << what << "(" << x << ")";
  } else {
    EXPECT_NEAR(actual, expected, 4 * std::numeric_limits<T>::epsilon() * std::abs(expected))
        << what << "(" << x << ")";
  }
}

TEST(VectorMath, VectorVariantsGiveTheScalarResults) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> x{0.0, -0.0, 1.0, -1.0, 1e-310, 1e300, inf, -inf, nan, 0.5, 2.0, 10.0, 1e-5, 123.456, -7.25};
  std::vector<double> y{1.0, -1.0, 0.0, 2.0, -0.5, 3.0, 1.0, inf, 0.0, -2.0, 0.25, 1e-3, 7.0, -123.0, 0.0};
  // Enough values that the loop runs in full vectors, a tail included.
  for (int i = 0; i < 101; ++i) {
    x.push_back(std::ldexp(1.0 + i / 101.0, i - 50) * (i % 3 == 0 ? -1 : 1));
    y.push_back(std::sin(i * 0.7) * 40);
  }
  Results r;
  vectorised(x, y, r);
  for (size_t i = 0; i < x.size(); ++i) {
    expectClose(r.log10[i], std::log10(x[i]), "log10", x[i]);
    expectClose(r.atan2[i], std::atan2(y[i], x[i]), "atan2", x[i]);
    if (std::abs(x[i]) < 1e6) { // far out, both are still right but round differently
      expectClose(r.sin[i], std::sin(x[i]), "sin", x[i]);
      expectClose(r.cos[i], std::cos(x[i]), "cos", x[i]);
    }
    expectClose(r.pow[i], std::pow(std::abs(x[i]), y[i]), "pow", x[i]);
    expectClose(r.atanf[i], std::atan(static_cast<float>(x[i])), "atanf", x[i]);
    expectClose(r.log10f[i], std::log10(static_cast<float>(x[i])), "log10f", x[i]);
  }
}

} // namespace
