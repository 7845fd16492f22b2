#include "eq/EqWizard.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/DiagramAxes.h"
#include "diagram/Interpolation.h"
#include "eq/EqBands.h"
#include "eq/EqCurve.h"
#include "eq/EqDisplay.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

int roundHz(double f) { return int(std::lround(f)); }

// The region's points, 1-based and ascending.
struct PointRun {
  int from, to;
};

PointRun regionPoints(const tdata &curve, int low, int high) {
  return {IndexOfFrequency(curve, float(low)), IndexOfFrequency(curve, float(high))};
}

// The extreme of the region at whole hertz: the highest level of a peak, the
// lowest of a dip, and where it lies (f0 stays when nothing beats the start).
void findExtreme(const tdata &curve, EQBand &band, bool peak) {
  band.Extreme = peak ? -999 : 999;
  CurveSampler levelAt(curve);
  for (int f = band.RegionLow; f <= band.RegionHigh; ++f) {
    const float v = levelAt(float(f));
    if (v == kNoValue) // beyond the curve
      break;
    if (peak ? v > band.Extreme : v < band.Extreme) {
      band.Extreme = v;
      band.f0 = f;
    }
  }
}

// Several humps: the curve crosses the level halfway to the extreme four or
// more times.
bool hasSeveralHumps(const tdata &curve, const EQBand &band, bool peak, float target) {
  const float half = target + (band.Extreme - target) / 2;
  const PointRun run = regionPoints(curve, band.RegionLow, band.RegionHigh);
  int crossings = 0;
  bool beyond = false; // above the half level for a peak, below for a dip
  for (int i = run.from; i <= run.to; ++i) {
    const float y = pointY(curve, i);
    const bool nowBeyond = peak ? y > half : y < half;
    if (nowBeyond != beyond) {
      ++crossings;
      beyond = nowBeyond;
    }
  }
  return crossings >= 4;
}

// The edges 3 dB inside the extreme, from either end of the region; the
// region's ends when the target lies within those 3 dB.
void findEdges(const tdata &curve, EQBand &band, bool peak, float target) {
  band.fLow = band.fHigh = 0;
  const float edge = peak ? band.Extreme - 3 : band.Extreme + 3;
  if (peak ? !(target < edge) : !(edge < target)) {
    band.fLow = band.RegionLow;
    band.fHigh = band.RegionHigh;
    return;
  }
  const auto inside = [&](int i) { return peak ? pointY(curve, i) >= edge : pointY(curve, i) <= edge; };
  const PointRun run = regionPoints(curve, band.RegionLow, band.RegionHigh);
  for (int i = run.from; i <= run.to; ++i)
    if (inside(i)) {
      band.fLow = roundHz(pointX(curve, i));
      break;
    }
  for (int i = run.to; i >= run.from; --i)
    if (inside(i)) {
      band.fHigh = roundHz(pointX(curve, i));
      break;
    }
}

// Irregular region: a band at the geometric middle of the edges that takes
// back the mean deviation from the target. False when both edges fall on one
// point of the curve, so that there is nothing to average over.
bool spreadBroadBand(const tdata &curve, EQBand &band, float target) {
  const int low = IndexOfFrequency(curve, float(band.fLow));
  const int high = IndexOfFrequency(curve, float(band.fHigh));
  if (low == high)
    return false;
  double deviation = 0;
  for (int i = std::min(low, high); i <= std::max(low, high); ++i)
    deviation += pointY(curve, i) - target;
  band.Gain = float(-deviation / std::abs(low - high));
  band.f0 = roundHz(std::sqrt(double(band.fLow) * double(band.fHigh)));
  return true;
}

void clearBand(EQBand &band) {
  band.f0 = 0;
  band.Gain = 0;
}

void estimateBand(EqState &state, int n) {
  const tdata &curve = *state.WorkCurve;
  const float target = state.setup.TargetLevel;
  EQBand &band = state.band(n);
  const bool peak = MeanLevel(curve, float(band.RegionLow), float(band.RegionHigh)) > target;
  findExtreme(curve, band, peak);

  const double mid = band.RegionLow + (band.RegionHigh - band.RegionLow) / 2.0;
  const double f0 = band.f0;
  bool irregular = f0 > mid ? mid < 0.9 * f0 : mid >= 1.1 * f0; // the extreme lies off centre
  if (!irregular)
    irregular = hasSeveralHumps(curve, band, peak, target);
  band.Irregular = irregular ? 1 : 0;

  findEdges(curve, band, peak, target);
  if (band.RegionHigh < band.RegionLow || band.fHigh == band.fLow) {
    clearBand(band);
    return;
  }
  if (irregular) {
    if (!spreadBroadBand(curve, band, target)) {
      clearBand(band);
      state.openBroadBands.append(n);
      return;
    }
  } else {
    band.Gain = target - band.Extreme;
  }
  band.Q = float(double(band.f0) / double(band.fHigh - band.fLow));
  band.Gain = std::clamp(band.Gain, -kMaxBandGain, kMaxBandGain);
  band.Q = std::min(band.Q, kMaxBandQ);
}

} // namespace

int FindRegions(EqState &state, int first, bool autoRange) {
  const tdata &curve = *state.WorkCurve;
  const EQSetup &setup = state.setup;
  state.boundaries.clear();
  // Later passes of the automatic range leave the lowest octaves alone.
  const bool skipBass = first > 1 && autoRange && 10.0 * setup.fStart < setup.fStop;
  const int start = IndexOfFrequency(curve, float(skipBass ? 5.0 * setup.fStart : setup.fStart));
  const int end = IndexOfFrequency(curve, float(setup.fStop)) - 1;
  if (start == 0 || end == 0) {
    ShowErrorBox(LookupText(QStringLiteral("Error: xy Cursor fstart/fstop!"), 1641));
    return 0;
  }

  const float target = setup.TargetLevel;
  const float hysteresis = setup.Hysteresis;
  bool inPeak = false, inDip = false;
  for (int i = start; i <= end - 1; ++i) {
    const float y = pointY(curve, i), next = pointY(curve, i + 1);
    if (!inPeak && !inDip && y > target && y < next && next > target + hysteresis) {
      state.boundaries.append({true, roundHz(pointX(curve, i))});
      inPeak = true;
    }
    if (inPeak && y < target + hysteresis && next < target) {
      state.boundaries.append({false, roundHz(pointX(curve, i + 1))});
      inPeak = false;
    }
    if (!inDip && !inPeak && y < target && y > next && next < target - hysteresis) {
      state.boundaries.append({true, roundHz(pointX(curve, i))});
      inDip = true;
    }
    if (inDip && y > target - hysteresis && next > target) {
      state.boundaries.append({false, roundHz(pointX(curve, i + 1))});
      inDip = false;
    }
  }

  int band = first - 1;
  for (const RegionBoundary &boundary : state.boundaries) {
    if (boundary.start) {
      if (band < kEqBands)
        ++band; // beyond nine regions the last band is written over
      state.band(band).RegionLow = boundary.frequency;
    } else if (band >= 1) {
      state.band(band).RegionHigh = boundary.frequency;
    }
  }
  if (state.boundaries.size() % 2 == 1) // the last region is still open
    --band;
  return band;
}

void EstimateBands(EqState &state, int first, int last) {
  if (state.WorkCurve->DATAxCount < 2)
    return;
  for (int n = std::max(first, 1); n <= std::min(last, kEqBands); ++n)
    if (state.band(n).RegionLow >= 1)
      estimateBand(state, n);
}

int AutoEQPass(EqState &state, int fmin, int fmax, bool autoRange, float offset) {
  const tdata &curve = *state.WorkCurve;
  EQSetup &setup = state.setup;
  setup.fStart = fmin;
  setup.fStop = fmax;
  setup.Hysteresis = 1.0f;
  setup.LevelWindow = 10;
  setup.TargetLevel = float(MeanLevel(curve, float(setup.fStart), float(setup.fStop)));
  RaiseTarget(curve, setup);
  setup.TargetLevel += offset;
  if (autoRange) {
    // Where the curve never comes near the target the user's bound stays.
    setup.fStart = std::max(RangeLimit(curve, setup, true), fmin);
    const int upper = RangeLimit(curve, setup, false);
    setup.fStop = upper < 0 ? fmax : upper;
  }
  const int first = state.BandCounter;
  const int last = FindRegions(state, first, autoRange);
  if (last > 0)
    EstimateBands(state, first);
  state.BandCounter = last + 1;
  return last;
}

QString autoEqRangeProblem(const AutoEqRange &range) {
  if (range.fmin >= kMinBandFrequency && range.fmin < range.fmax && range.fmax <= kMaxBandFrequency)
    return {};
  return LookupText(QStringLiteral("The EQ range needs fStart below fStop, both from 10 to 20000 Hz."), 7707);
}

int runAutoEq(EqState &state, const tdata &measured, const AutoEqRange &range, ChannelStore &store,
              const std::function<void()> &betweenPasses) {
  QString problem = autoEqRangeProblem(range);
  if (problem.isEmpty())
    problem = eqCurveProblem(measured);
  if (!problem.isEmpty()) {
    ShowErrorBox(problem);
    return 0;
  }
  *state.WorkCurve = measured;
  fillMeasurement(store, measured);
  showAll(store);
  store.StdDaten(); // the measurement while the wizard runs
  for (EQBand &band : state.setup.Bands) {
    band.RegionLow = band.RegionHigh = band.f0 = band.fLow = band.fHigh = 0;
    band.Gain = 0;
    band.Active = 0;
  }
  state.BandCounter = 1;
  state.setup.TargetLevel = 0;
  state.openBroadBands.clear();

  int last = 0, previous = 0;
  do {
    previous = last;
    if (betweenPasses)
      betweenPasses();
    last = AutoEQPass(state, range.fmin, range.fmax, range.autoRange, range.offset);
    store.Longtxt = QStringLiteral("Auto EQ fstart=%1 fstop=%2").arg(state.setup.fStart).arg(state.setup.fStop);
    if (last > 0)
      for (int n = 1; n <= kEqBands; ++n)
        if (state.band(n).f0 > 0 && !state.band(n).Active) {
          state.band(n).Active = 1;
          state.applyBand(n);
        }
  } while (last < kEqBands && last != previous);

  fillTarget(store, state.setup, state.setup.TargetLevel);
  if (last > 0) {
    fillResult(store, state);
    xAchseAufMax(store); // the target +-25 dB over the whole range
    showOnlyCurrentChannel(store);
  }
  store.StdDaten();
  if (last == 0)
    ShowErrorBox(LookupText(QStringLiteral("Can not calculate an EQ for the selected frequency range. Check the chart "
                                           "and adjust the frequency range fmin/fmax (disable Auto f range)."),
                            1648));
  reportOpenBroadBands(state);
  return last;
}

void reportOpenBroadBands(const EqState &state) {
  for (const int n : state.openBroadBands)
    showWarning(LookupText(QStringLiteral("Band %1 is left free: its broad region spans less than two points of the "
                                          "curve."),
                           7703)
                    .arg(n));
}

} // namespace voxtrel
