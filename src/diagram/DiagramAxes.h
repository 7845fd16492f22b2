#pragma once
// What the diagram's axis controls do to the axes of the channel store:
// defaults, automatic y scale, full x range, the x and y steps, the fields
// and the zoom to two cursors. Plain functions; the windows only call them
// and redraw.
#include "diagram/DiagramColors.h"
#include "diagram/Tdata.h"

#include <optional>

namespace voxtrel {

// The y axis (1 or 2) that the current channel is drawn on.
int currentYAxisIndex(const ChannelStore &store);
tachse &currentYAxis(ChannelStore &store);

// Fits the current channel's y axis to the visible curves drawn on it: the lower end on a
// multiple of 10 below the minimum, the span the next of 50, 75, ... 500.
// Returns false (and changes nothing) without a current curve.
bool yautostart(ChannelStore &store);

// Shows the current channel's whole x range; on a logarithmic axis in whole
// decades from at least 20 Hz. Returns false without a current curve.
bool xAchseAufMax(ChannelStore &store);

// "x+" (factor 2) and "x-" (factor 0.5). A linear axis moves by linearStep.
inline constexpr float kLinearXStep = 50;
void xStep(tachse &x, double factor, float linearStep = kLinearXStep);

// "y+" / "y-": moves the current channel's y axis by delta.
void yStep(ChannelStore &store, float delta);
// The y max and y min fields: keep the axis at least 10 units high by
// pushing the other end.
void setYMax(tachse &y, int value);
void setYMin(tachse &y, int value);

// The x axis controls: log toggle, decades, fmin and (linear only) fmax.
// Returns false and changes nothing when a needed field is empty or no number.
bool applyXAxisSetting(tachse &x, bool log, int decades, std::optional<int> fmin, std::optional<int> fmax);

// Zoom to the range between two cursors: x (mode 1) or y1 (mode 2).
void zoomX(tachse &x, float c1, float c2);
void zoomY(tachse &y, float c1, float c2);

// "y1/y2": moves the current channel to the other y axis; switching to y2
// makes sure the y2 labels are drawn.
void toggleYAxis(ChannelStore &store);

} // namespace voxtrel
