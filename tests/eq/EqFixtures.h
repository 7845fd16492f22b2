#pragma once
// Curves for the EQ tests.
#include "diagram/Tdata.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace voxtrel::test {

inline std::unique_ptr<tdata> curveOf(const std::vector<std::pair<float, float>> &points) {
  auto curve = std::make_unique<tdata>();
  for (const auto &[x, y] : points) {
    curve->DATAx[curve->DATAxCount] = x;
    curve->DATAy[curve->DATAxCount++] = y;
  }
  return curve;
}

// Levels at x = first, first + step, ...
inline std::unique_ptr<tdata> evenCurve(float first, float step, const std::vector<float> &levels) {
  std::vector<std::pair<float, float>> points;
  for (size_t i = 0; i < levels.size(); ++i)
    points.emplace_back(first + step * float(i), levels[i]);
  return curveOf(points);
}

// `count` points log-spaced from 10 Hz to 24 kHz with the level level(f).
inline std::unique_ptr<tdata> measuredCurve(int count, const std::function<double(double)> &level) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < count; ++i) {
    const double f = 10 * std::pow(2400.0, double(i) / (count - 1));
    points.emplace_back(float(f), float(level(f)));
  }
  return curveOf(points);
}

// A hump of `height` dB at f0, `width` octaves from its top to half height.
inline double hump(double f, double f0, double height, double width) {
  const double octaves = std::log2(f / f0) / width;
  return height * std::exp(-std::log(2.0) * octaves * octaves);
}

} // namespace voxtrel::test
