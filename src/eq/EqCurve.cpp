#include "eq/EqCurve.h"

#include "base/TextCatalog.h"

#include <cmath>

namespace voxtrel {
namespace {

constexpr float kTop = 20000; // Hz: the EQ works up to here
// Beyond this a value is no level but a mark (99999: no value) or garbage; the
// target search moves in 1 dB steps and must end.
constexpr float kLevelLimit = 1000;

int pointCount(const tdata &curve) { return int(std::min<uint32_t>(curve.DATAxCount, kMaxPoints)); }

// Points with y above the target, and all points, of fStart..fStop.
double shareAboveTarget(const tdata &curve, const EQSetup &setup) {
  const int from = IndexOfFrequency(curve, float(setup.fStart));
  const int to = IndexOfFrequency(curve, float(setup.fStop));
  if (to < from)
    return 0;
  int above = 0;
  for (int i = from; i <= to; ++i)
    above += pointY(curve, i) > setup.TargetLevel ? 1 : 0;
  return double(above) / double(to - from + 1);
}

} // namespace

int IndexOfFrequency(const tdata &curve, float f) {
  const int count = pointCount(curve);
  for (int i = 1; i < count; ++i)
    if (f <= pointX(curve, i))
      return i;
  return count;
}

double MeanLevel(const tdata &curve, float fa, float fb) {
  const int from = IndexOfFrequency(curve, fa);
  const int to = IndexOfFrequency(curve, fb);
  if (to < from || from < 1)
    return 0;
  double sum = 0;
  for (int i = from; i <= to; ++i)
    sum += pointY(curve, i);
  return sum / double(to - from + 1);
}

void RaiseTarget(const tdata &curve, EQSetup &setup) {
  double share = 0;
  do {
    share = shareAboveTarget(curve, setup);
    if (share > 0.34)
      setup.TargetLevel += 1;
  } while (share >= 0.35);
}

int RangeLimit(const tdata &curve, const EQSetup &setup, bool lower) {
  if (pointCount(curve) < 1)
    return -1;
  const float target = setup.TargetLevel;
  const float window = float(setup.LevelWindow);
  const float first = pointY(curve, 1);
  if (first == target)
    return -1;
  // From below the target the curve must rise into the window, from above
  // fall into it.
  const auto inWindow = [&](int i) {
    const float y = pointY(curve, i);
    return first < target ? target < y + window : target > y - window;
  };
  const int top = IndexOfFrequency(curve, kTop);
  if (lower) {
    for (int i = 1; i <= top; ++i)
      if (inWindow(i))
        return int(std::lround(pointX(curve, i)));
  } else {
    for (int i = top; i >= 1; --i)
      if (pointX(curve, i) < kTop && inWindow(i))
        return int(std::lround(pointX(curve, i)));
  }
  return -1;
}

QString eqCurveProblem(const tdata &curve) {
  const int count = pointCount(curve);
  if (count < 2)
    return LookupText(QStringLiteral("The curve has fewer than two points: no EQ can be calculated."), 7701);
  for (int i = 1; i <= count; ++i) {
    const bool numbers = std::isfinite(pointX(curve, i)) && std::abs(pointY(curve, i)) <= kLevelLimit;
    if (!numbers || (i > 1 && !(pointX(curve, i) > pointX(curve, i - 1))))
      return LookupText(QStringLiteral("The curve has a gap at point %1: its frequencies must rise from point to "
                                       "point and its levels must lie between -1000 and +1000 dB."),
                        7702)
          .arg(i);
  }
  return {};
}

} // namespace voxtrel
