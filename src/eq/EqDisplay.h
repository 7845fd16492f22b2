#pragma once
// The EQ's curves in the diagram's channels: the measurement in channel 5
// ("Pw5 Import"), the corrected curve in channel 1 ("Result"), the target
// line in channel 6 ("Target"). The fill functions only write the channels;
// the operations below redraw once when they are done.
//
//   ShowWithEQ   the measurement with every active band applied, against
//                the target that the measurement's own level gives
#include "diagram/Tdata.h"
#include "eq/EqState.h"

namespace voxtrel {

inline constexpr int kEqResultChannel = 1;
inline constexpr int kEqMeasurementChannel = 5;
inline constexpr int kEqTargetChannel = 6;

// The measurement into channel 5 (current).
void fillMeasurement(ChannelStore &store, const tdata &measured);
// The work curve into channel 1 (current), its y axis 25 dB either side of
// the target.
void fillResult(ChannelStore &store, const EqState &state);
// The target line from fStart to fStop at `level` into channel 6 (current).
void fillTarget(ChannelStore &store, const EQSetup &setup, float level);
// "100%": the y axis fitted to the visible curves, the whole x range.
void showAll(ChannelStore &store);
// Only the current channel visible.
void showOnlyCurrentChannel(ChannelStore &store);

// The measurement becomes the work curve (and channel 5); over 20 Hz to
// 20 kHz the target is its mean level, raised until at most about a third of
// it lies above (RaiseTarget); every band that is on and usable
// (isUsableBand) is applied in order; channel 1 shows the result (the
// measurement when no band applies) and becomes current, alone in view. The
// view is fitted to the curves ("100%") unless `fitView` is false (a band
// being dragged keeps the view still). A curve the EQ cannot work on is
// reported and changes nothing (false).
bool ShowWithEQ(EqState &state, const tdata &measured, ChannelStore &store, bool fitView = true);

// The target moved by the wizard's offset (dB) in channel 6 from fStart to
// fStop, shown with the measurement; the result is hidden meanwhile.
void showTargetOffset(ChannelStore &store, const EQSetup &setup, float offset);

} // namespace voxtrel
