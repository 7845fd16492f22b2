#pragma once
// Smoothing a channel by a fraction 1/N of an octave.
//
// The output grid is geometric: windows start at f0, f0 (1 + 1/N), ... while
// below last x - last x / N; each output point is the mean of N equally spaced
// samples of its window (x and y; dB is averaged in dB), and the unsmoothed
// last point is appended.
//
//   smoothingListItems()        the diagram's list: "off", "1/3" ... "1/32"
//   smoothingFraction(index)    N for a list index (0 for "off")
//   smoothing(curve, N)         smooths one curve in place (its phase goes);
//                               false (curve unchanged) when it has fewer
//                               than 2 points or its first x is not above 0;
//                               a curve narrower than one window stays as it is
//   smoothproc(store, index, ask)  the diagram's action on the current
//                               channel: needs a logarithmic x axis ("Only "x
//                               log" mode"), reports a refused curve, asks
//                               "Apply change? Channel: n" when `ask` (redraws
//                               first so the user sees the result) and puts
//                               the old curve back after a No; a phase the
//                               curve had is dropped with a note
#include "diagram/Tdata.h"

#include <QStringList>

namespace voxtrel {

QStringList smoothingListItems();
int smoothingFraction(int listIndex);

bool smoothing(tdata &curve, int fraction);

enum class SmoothingOutcome {
  NothingDone, // "off", empty channel, linear axis or refused curve
  Applied,
  Declined, // the user answered No; the channel is as before
};
SmoothingOutcome smoothproc(ChannelStore &store, int listIndex, bool askToApply = true);

} // namespace voxtrel
