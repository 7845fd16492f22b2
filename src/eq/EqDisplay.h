#pragma once
// The EQ's curves in the diagram's channels: the measurement in channel 5
// ("Pw5 Import"), the corrected curve in channel 1 ("Result"), the target
// line in channel 6 ("Target").
//
//   ShowWithEQ   the measurement with every active band applied, against
//                the target that the measurement's own level gives
#include "diagram/Tdata.h"
#include "eq/EqState.h"

namespace voxtrel {

inline constexpr int kEqResultChannel = 1;
inline constexpr int kEqMeasurementChannel = 5;
inline constexpr int kEqTargetChannel = 6;

// The measurement into channel 5 (current) and the whole curve in view.
void showMeasurement(ChannelStore &store, const tdata &measured);
// The work curve into channel 1, its y axis 25 dB either side of the target.
void showResult(ChannelStore &store, const EqState &state);
// The target line from fStart to fStop at `level` into channel 6.
void showTarget(ChannelStore &store, const EQSetup &setup, float level);

// The measurement becomes the work curve (and channel 5); over 20 Hz to
// 20 kHz the target is its mean level, raised until at most about a third of
// it lies above (RaiseTarget); every band that is on and usable
// (isUsableBand) is applied in order; channel 1 shows the result (the measurement when no band
// applies) and becomes current. A curve the EQ cannot work on is reported
// and changes nothing (false).
bool ShowWithEQ(EqState &state, const tdata &measured, ChannelStore &store);

} // namespace voxtrel
