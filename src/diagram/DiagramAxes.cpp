/*
 * Implements the diagram's axis controls as edits to the tachse ranges (MIN, MAX, LOGMODE, Lines)
 * of the channel store. The y axis they act on is chosen by the current channel's DATAMODE: 2
 * means YAchse[2], anything else YAchse[1]. On a logarithmic x axis, Lines counts decades.
 * Functions that need a current curve return false when there is none, which tells the caller
 * there is nothing to redraw.
 */
#include "diagram/DiagramAxes.h"

#include "diagram/Axis.h"
#include "diagram/ChannelUnits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace voxtrel {
namespace {

// Decades shown on a logarithmic axis are kept between 1 and 4.
int clampDecades(int lines) { return std::clamp(lines, 1, 4); }

const tdata *currentCurve(const ChannelStore &store) {
  // Unlike currentYAxisIndex, this does not clamp. An out-of-range xykanal or an empty channel
  // yields no curve.
  if (store.xykanal < 1 || store.xykanal > 6)
    return nullptr;
  const tdata &channel = store.Data[store.xykanal];
  return channel.DATAxCount > 0 ? &channel : nullptr;
}

} // namespace

int currentYAxisIndex(const ChannelStore &store) {
  const int channel = std::clamp<int>(store.xykanal, 1, 6);
  return store.Data[channel].DATAMODE == 2 ? 2 : 1;
}

tachse &currentYAxis(ChannelStore &store) { return store.YAchse[currentYAxisIndex(store)]; }

bool yautostart(ChannelStore &store) {
  const tdata *current = currentCurve(store);
  if (!current || (current->DATAMODE != 1 && current->DATAMODE != 2))
    return false;
  // Only the curves drawn against the same axis count: a dB scale does not
  // stretch to hold the ohms of the other axis.
  const int axis = current->DATAMODE;
  // The sentinels stay crossed (low > high) when no curve qualifies, which the check below
  // detects.
  float low = 1e9f, high = -1e9f;
  for (int k = 1; k <= 6; ++k) {
    const tdata &channel = store.Data[k];
    // Only drawn curves with at least 2 points on the same axis count.
    if (!curveDrawn(store, k) || channel.DATAxCount < 2 || (channel.DATAMODE == 2 ? 2 : 1) != axis)
      continue;
    const auto begin = channel.DATAy.begin();
    const auto [lo, hi] = std::minmax_element(begin, begin + std::min<uint32_t>(channel.DATAxCount, kMaxPoints));
    low = std::min(low, *lo);
    high = std::max(high, *hi);
  }
  if (low > high) // nothing visible to fit
    return false;
  tachse &y = store.YAchse[axis];
  // Example: low -3.4 and high 42. roundHalfEven(-0.34) is 0, so MIN is -10. The span is 52; the
  // first listed span above 52 is 75, so MAX is 65.
  const float min = static_cast<float>(roundHalfEven(low / 10.0) * 10 - 10);
  const float span = high - min;
  float max = high;
  // Because span is below 500, the final 500 always matches and find_if never reaches the end.
  if (span < 500) {
    constexpr std::array<float, 8> spans{50, 75, 100, 125, 150, 175, 200, 500};
    max = min + *std::find_if(spans.begin(), spans.end(), [span](float s) { return s > span; });
  }
  y.MIN = min;
  y.MAX = max;
  return true;
}

bool xAchseAufMax(ChannelStore &store) {
  const tdata *current = currentCurve(store);
  if (!current)
    return false;
  tachse &x = store.xAchse;
  // The axis first spans the first to the last stored point. Only a log axis is adjusted further.
  x.MIN = current->DATAx[0];
  x.MAX = current->DATAx[std::min<uint32_t>(current->DATAxCount, kMaxPoints) - 1];
  if (!x.LOGMODE)
    return true;
  x.MIN = std::max(x.MIN, 20.0f);
  const double logMax = std::max(std::log10(static_cast<double>(x.MAX)), 2.0);
  const double logMin = std::max(std::log10(static_cast<double>(x.MIN)), 1.0);
  // Decades are counted from the truncated logs, plus one for a remainder above 0.03. For 50 to
  // 5000 Hz, logs 3.699 − 1.699 give 2 decades.
  int lines = static_cast<int>(std::trunc(logMax)) - static_cast<int>(std::trunc(logMin));
  if (logMax - logMin - lines > 0.03)
    ++lines;
  lines = std::max(lines, 1);
  // A single decade starting above 10 kHz becomes two. MIN is divided by 10 and rounded, so 12000
  // becomes 1200.
  if (lines == 1 && x.MIN > 10000) {
    lines = 2;
    x.MIN = static_cast<float>(roundHalfEven(x.MIN / 10.0));
  }
  lines = std::min(lines, 4);
  if (lines == 4)
    x.MIN = 20;
  x.Lines = static_cast<uint8_t>(lines);
  return true;
}

void xStep(tachse &x, double factor, float linearStep) {
  if (x.LOGMODE) {
    x.MIN = static_cast<float>(x.MIN * factor);
    x.MAX = static_cast<float>(std::pow(10.0, x.Lines) * x.MIN);
    if (x.MAX > 80000) {
      x.MIN = 20;
      x.MAX = 20000;
    }
    if (x.MIN < 15)
      x.MIN = 20;
    return;
  }
  if (factor > 1) {
    x.MIN += linearStep;
    x.MAX += linearStep;
  } else if (x.MIN - linearStep >= 0) {
    x.MIN -= linearStep;
    x.MAX -= linearStep;
  }
}

void yStep(ChannelStore &store, float delta) {
  tachse &y = currentYAxis(store);
  y.MIN += delta;
  y.MAX += delta;
}

void setYMax(tachse &y, int value) {
  y.MAX = static_cast<float>(value);
  // Example: with MIN 90, setting MAX to 95 pushes MIN down to 85.
  if (y.MIN >= y.MAX - 10)
    y.MIN = y.MAX - 10;
}

void setYMin(tachse &y, int value) {
  y.MIN = static_cast<float>(value);
  if (y.MAX <= y.MIN + 10)
    y.MAX = y.MIN + 10;
}

bool applyXAxisSetting(tachse &x, bool log, int decades, std::optional<int> fmin, std::optional<int> fmax) {
  // fmin is always required; fmax is required only for a linear axis. A log axis keeps its
  // previous MAX.
  if (!fmin || (!log && !fmax))
    return false;
  x.LOGMODE = log;
  x.Lines = static_cast<uint8_t>(clampDecades(decades));
  x.MIN = static_cast<float>(*fmin);
  // A logarithmic axis cannot start at or below 0 Hz; its lower limit holds.
  if (log && x.MIN < x.AMin)
    x.MIN = x.AMin > 0 ? x.AMin : 10;
  if (!log)
    x.MAX = static_cast<float>(*fmax);
  return true;
}

void zoomX(tachse &x, float c1, float c2) {
  float lower = std::min(c1, c2), upper = std::max(c1, c2);
  if (x.LOGMODE) {
    // If raising the lower end to 20 reaches the upper end, the upper end becomes 20000. Decades
    // round up past a 0.1 remainder: 100 to 1500 Hz (1.176) gives 2.
    lower = std::max(lower, 20.0f);
    if (lower >= upper)
      upper = 20000;
    const double decades = std::log10(static_cast<double>(upper)) - std::log10(static_cast<double>(lower));
    int lines = static_cast<int>(std::trunc(decades));
    if (decades - lines > 0.1)
      ++lines;
    x.Lines = static_cast<uint8_t>(clampDecades(lines));
  }
  x.MIN = lower;
  x.MAX = upper;
}

void zoomY(tachse &y, float c1, float c2) {
  y.MIN = std::min(c1, c2);
  y.MAX = std::max(c1, c2);
}

void toggleYAxis(ChannelStore &store) {
  tdata &channel = store.Data[std::clamp<int>(store.xykanal, 1, 6)];
  channel.DATAMODE = channel.DATAMODE == 2 ? 1 : 2;
  if (channel.DATAMODE == 2)
    store.YAchse[2].ACHSEOFF = false;
}

} // namespace voxtrel
