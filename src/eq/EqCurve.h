#pragma once
// Reading the curve the EQ works on (the work curve, x ascending). Point
// numbers are 1-based, as the region search counts them.
//
//   IndexOfFrequency(f)   the first point among the first count - 1 whose x
//                         is at least f; none: count
//   MeanLevel(fa, fb)     mean y of the points IndexOfFrequency(fa) to
//                         IndexOfFrequency(fb); 0 when that run is empty
//   RaiseTarget           raises TargetLevel by 1 dB at a time until fewer
//                         than 35 % of the points of fStart..fStop lie above
//   RangeLimit(lower)     where the curve comes within LevelWindow of the
//                         target, from 20 Hz up (lower) or from 20 kHz down;
//                         -1 when it never does
#include "diagram/Tdata.h"
#include "eq/EQSetup.h"

#include <QString>

namespace voxtrel {

// The point with 1-based number i.
inline float pointX(const tdata &curve, int i) { return curve.DATAx[i - 1]; }
inline float pointY(const tdata &curve, int i) { return curve.DATAy[i - 1]; }

int IndexOfFrequency(const tdata &curve, float f);
double MeanLevel(const tdata &curve, float fa, float fb);
void RaiseTarget(const tdata &curve, EQSetup &setup);
int RangeLimit(const tdata &curve, const EQSetup &setup, bool lower);

// Whether the EQ can work on a curve: empty when it can, else the message for
// the user (fewer than two points; a gap: frequencies that do not rise, or a
// value that is no level, such as the no-value mark 99999).
QString eqCurveProblem(const tdata &curve);

} // namespace voxtrel
