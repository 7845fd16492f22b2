#pragma once
// Reading a curve between its points: the one interpolation every reader of a
// channel uses.
//
//   GetyValuexTDATA(channel, x)      y of the channel at x; 99999 (kNoValue)
//                                    left of 0 and right of the last point,
//                                    the first y left of the first point.
//   GetyValuex(work, x)              the same on a work copy, but 0 where the
//                                    curve has no value (also left of the
//                                    first point unless x equals it).
//   ..., arg, ymode = true           the x at which the curve reaches the y
//                                    value arg (for the y cursor).
//   Fewer than 2 points: always 0.
//
// The segment is the first point k with arg <= v[k] (v = x, or y in ymode)
// and the straight line through points k-1 and k (slope 1e-8 where both have
// the same x). Reading many ascending x values one by one would scan the curve
// from its start each time; CurveSampler keeps its place between calls and
// gives exactly the same values in linear time (GetyValuex on a work copy,
// GetyValuexTDATA on a channel).
#include "diagram/Tdata.h"

namespace voxtrel {

inline constexpr float kNoValue = 99999.0f;

float GetyValuexTDATA(const tdata &curve, float arg, bool ymode = false);
float GetyValuex(const TMessdatentyp &curve, float arg, bool ymode = false);

// The work copy of a channel (points, count, tag and name).
TMessdatentyp workCopy(const tdata &channel);

// GetyValuex(curve, x) or GetyValuexTDATA(channel, x) for a run of x
// values. Any order is allowed; for ascending x each call continues where the
// last one stopped.
class CurveSampler {
public:
  explicit CurveSampler(const TMessdatentyp &curve);
  explicit CurveSampler(const tdata &channel);
  // Keeps a reference to the points: no temporaries.
  explicit CurveSampler(TMessdatentyp &&) = delete;
  explicit CurveSampler(tdata &&) = delete;
  float operator()(float x);

private:
  const float *x_;
  const float *y_;
  uint32_t count_;
  bool channel_; // GetyValuexTDATA's marks where the curve has no value
  uint32_t k_ = 0;
  float lastX_ = 0;
};

} // namespace voxtrel
