#pragma once
// The EQ wizard: it finds the regions where the work curve leaves the target
// level and sets one peaking band against each.
//
//   FindRegions(first, auto)   regions of fStart..fStop into the bands from
//                              `first` on (a region opens where the curve
//                              climbs over target + hysteresis, or falls under
//                              target - hysteresis, and closes where it comes
//                              back across the target); more than fit are
//                              written over band 9; a region still open at the
//                              end of the range is no band. Result: the last
//                              band filled, 0 when the range lies outside the
//                              curve (reported)
//   EstimateBands(first, last) centre, edges, gain and Q of every band with a
//                              region: the band at the extreme, the edges 3 dB
//                              inside it; a region with several humps or its
//                              extreme far off centre is "irregular" and gets a
//                              broad band over the mean deviation. Gains are
//                              limited to +-15 dB, Q to 10
//   AutoEQPass                 one pass: target, range, regions, bands
//   runAutoEq                  "Import + EQ Auto" after the import: passes on
//                              the corrected curve until no new band comes or
//                              all nine are used
#include "diagram/Tdata.h"
#include "eq/EqState.h"

#include <functional>

namespace voxtrel {

inline constexpr float kMaxBandGain = 15; // dB either way
inline constexpr float kMaxBandQ = 10;

int FindRegions(EqState &state, int first, bool autoRange);
void EstimateBands(EqState &state, int first, int last = kEqBands);
int AutoEQPass(EqState &state, int fmin, int fmax, bool autoRange, float offset);

struct AutoEqRange {
  int fmin = 100;   // Hz
  int fmax = 20000; // Hz
  bool autoRange = true;
  float offset = 0; // dB added to the target the wizard finds
};

// The message for a range the wizard cannot use (fmin below fmax, both from
// 10 Hz to 20 kHz); empty when it can.
QString autoEqRangeProblem(const AutoEqRange &range);

// The wizard on a measured curve: channel 5 shows the measurement, channel 1
// the corrected curve, channel 6 the target; the title names the range.
// `betweenPasses` lets the user interface run. Returns the number of the last
// band set, 0 when none could be (reported). A curve the EQ cannot work on,
// or a range it cannot use, is reported and changes nothing.
int runAutoEq(EqState &state, const tdata &measured, const AutoEqRange &range, ChannelStore &store,
              const std::function<void()> &betweenPasses = {});

// Says which broad bands the last estimate had to leave free.
void reportOpenBroadBands(const EqState &state);

} // namespace voxtrel
