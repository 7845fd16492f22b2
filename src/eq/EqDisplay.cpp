/*
 * Fills the diagram's EQ channels and redraws. ShowWithEQ checks the measurement, copies it into
 * the state's work curve and channel 5, and sets range and target from the measurement's own mean
 * level. It then applies each active, usable band in turn through EqState::applyBand and writes
 * the outcome to channel 1. The fill helpers only write channel data; ShowWithEQ and
 * showTargetOffset call StdDaten once at their end to redraw.
 */
#include "eq/EqDisplay.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"
#include "diagram/DiagramAxes.h"
#include "eq/EqBands.h"
#include "eq/EqCurve.h"

#include <span>

namespace voxtrel {
namespace {

// Both spans take DATAxCount as their length, so y is read for exactly as many points as x.
std::span<const float> xs(const tdata &curve) { return {curve.DATAx.data(), curve.DATAxCount}; }
std::span<const float> ys(const tdata &curve) { return {curve.DATAy.data(), curve.DATAxCount}; }

} // namespace

void showAll(ChannelStore &store) {
  yautostart(store);
  xAchseAufMax(store);
}

void fillMeasurement(ChannelStore &store, const tdata &measured) {
  fillChannel(store, kEqMeasurementChannel, xs(measured), ys(measured), QStringLiteral("Pw5 Import"));
}

void fillResult(ChannelStore &store, const EqState &state) {
  tachse &y = store.YAchse[1];
  // The y axis spans 50 dB centred on the target: a target of 82 dB gives 57 to 107.
  y.MIN = state.setup.TargetLevel - 25;
  y.MAX = state.setup.TargetLevel + 25;
  y.INFO = QStringLiteral("Vu/dB");
  fillChannel(store, kEqResultChannel, xs(*state.WorkCurve), ys(*state.WorkCurve),
              LookupText(QStringLiteral("Result"), 1680));
}

void fillTarget(ChannelStore &store, const EQSetup &setup, float level) {
  const float x[] = {float(setup.fStart), float(setup.fStop)};
  const float y[] = {level, level};
  fillChannel(store, kEqTargetChannel, x, y, LookupText(QStringLiteral("Target"), 1647));
}

bool ShowWithEQ(EqState &state, const tdata &measured, ChannelStore &store, bool fitView) {
  // An unusable curve returns before anything is written, so the state and the channels keep what
  // they held.
  if (const QString problem = eqCurveProblem(measured); !problem.isEmpty()) {
    ShowErrorBox(problem);
    return false;
  }
  *state.WorkCurve = measured;
  fillMeasurement(store, measured);

  EQSetup &setup = state.setup;
  // Range, window and target are reset on each call; only the bands come through from the setup,
  // so they are drawn against a target taken from this measurement.
  setup.fStart = 20;
  setup.fStop = 20000;
  setup.Hysteresis = 1;
  setup.LevelWindow = 10;
  setup.TargetLevel = float(MeanLevel(measured, 20, 20000));
  RaiseTarget(measured, setup);
  store.Longtxt = LookupText(QStringLiteral("EQ manual"), 1649);
  fillTarget(store, setup, setup.TargetLevel);

  // Order matters: applyBand swaps its output into WorkCurve, so each band filters the curve the
  // previous bands left.
  for (int n = 1; n <= kEqBands; ++n)
    if (state.band(n).Active && isUsableBand(state.band(n)))
      state.applyBand(n);
  fillResult(store, state);
  if (store.Data[kEqResultChannel].DATAxCount < 2) // the curve lies wholly outside the EQ's grid
    store.xykanal = kEqMeasurementChannel;
  if (fitView)
    showAll(store);
  showOnlyCurrentChannel(store);
  store.StdDaten();
  return true;
}

void showOnlyCurrentChannel(ChannelStore &store) {
  // Only channels 1 to 6 are touched; an xykanal outside that range leaves all six hidden.
  for (int channel = 1; channel <= 6; ++channel)
    store.Data[channel].DATAVISIBLE = channel == store.xykanal;
}

void showTargetOffset(ChannelStore &store, const EQSetup &setup, float offset) {
  fillTarget(store, setup, setup.TargetLevel + offset);
  store.Data[kEqMeasurementChannel].DATAVISIBLE = true;
  store.Data[kEqResultChannel].DATAVISIBLE = false;
  store.StdDaten();
}

} // namespace voxtrel
