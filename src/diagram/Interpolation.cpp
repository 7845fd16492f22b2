#include "diagram/Interpolation.h"

#include <algorithm>

namespace voxtrel {
namespace {

// Where a curve has no value: 0 in the work copy, the 99999 mark in a channel.
enum class Marks { Zero, NoValue };

// First k >= start with arg <= v[k]; n when there is none.
uint32_t firstAtOrAbove(const float *v, uint32_t n, float arg, uint32_t start) {
  uint32_t k = start;
  while (k < n && !(arg <= v[k]))
    ++k;
  return k;
}

// The straight line through points k-1 and k, read at arg.
float onSegment(const float *x, const float *y, uint32_t k, float arg, bool ymode) {
  const double dx = double(x[k]) - double(x[k - 1]);
  const double slope = dx == 0.0 ? 1e-8 : (double(y[k]) - double(y[k - 1])) / dx;
  const double intercept = double(y[k]) - double(x[k]) * slope;
  return static_cast<float>(ymode ? (double(arg) - intercept) / slope : intercept + double(arg) * slope);
}

float valueAt(const float *x, const float *y, uint32_t n, uint32_t k, float arg, bool ymode, Marks marks) {
  const float none = marks == Marks::NoValue ? kNoValue : 0.0f;
  if (k >= n)
    return none;
  if (k == 0) {
    if (marks == Marks::NoValue)
      return y[0];
    return arg == x[0] ? y[0] : 0.0f;
  }
  return onSegment(x, y, k, arg, ymode);
}

float interpolate(const float *x, const float *y, uint32_t count, float arg, bool ymode, Marks marks) {
  const uint32_t n = std::min<uint32_t>(count, kMaxPoints);
  if (n < 2)
    return 0.0f;
  if (!ymode && arg < 0.0f)
    return marks == Marks::NoValue ? kNoValue : 0.0f;
  const float *v = ymode ? y : x;
  return valueAt(x, y, n, firstAtOrAbove(v, n, arg, 0), arg, ymode, marks);
}

} // namespace

float GetyValuexTDATA(const tdata &curve, float arg, bool ymode) {
  return interpolate(curve.DATAx.data(), curve.DATAy.data(), curve.DATAxCount, arg, ymode, Marks::NoValue);
}

float GetyValuex(const TMessdatentyp &curve, float arg, bool ymode) {
  return interpolate(curve.x.data(), curve.y.data(), curve.eintraege, arg, ymode, Marks::Zero);
}

TMessdatentyp workCopy(const tdata &channel) {
  TMessdatentyp work;
  work.x = channel.DATAx;
  work.y = channel.DATAy;
  work.eintraege = channel.DATAxCount;
  work.tag = channel.DATATAG;
  work.XYGrafikText = channel.DATASHORTTXT;
  return work;
}

CurveSampler::CurveSampler(const TMessdatentyp &curve)
    : x_(curve.x.data()), y_(curve.y.data()), count_(std::min<uint32_t>(curve.eintraege, kMaxPoints)), channel_(false) {
}

CurveSampler::CurveSampler(const tdata &channel)
    : x_(channel.DATAx.data()), y_(channel.DATAy.data()), count_(std::min<uint32_t>(channel.DATAxCount, kMaxPoints)),
      channel_(true) {}

float CurveSampler::operator()(float x) {
  const Marks marks = channel_ ? Marks::NoValue : Marks::Zero;
  if (count_ < 2)
    return 0.0f;
  if (x < 0.0f)
    return marks == Marks::NoValue ? kNoValue : 0.0f;
  // Every point before k_ lies below the previous x, so also below a larger x:
  // the search may go on from there. A smaller x starts again.
  if (!(x >= lastX_))
    k_ = 0;
  lastX_ = x;
  k_ = firstAtOrAbove(x_, count_, x, k_);
  return valueAt(x_, y_, count_, k_, x, false, marks);
}

} // namespace voxtrel
