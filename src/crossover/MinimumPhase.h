#pragma once
// The phase that a magnitude response has when it belongs to a minimum-phase
// system: drivers in their useful range and every impedance of a passive
// network are such systems, so a measurement without phase can still be
// summed with the right phase.
#include <span>
#include <vector>

namespace voxtrel {

// How a curve is continued beyond its first and last point: with the slope
// of its first and last octave, limited to these dB per octave.
struct CurveExtension {
  double lowMin = 0, lowMax = 24;    // below the first point (towards 0 Hz)
  double highMin = -24, highMax = 0; // above the last point
  static CurveExtension response() { return {}; }
  // An impedance settles at its DC resistance below the measured range.
  static CurveExtension impedance() { return {0, 0, -6, 6}; }
};

// The level (dB) of the curve at f, between the points linear over log f,
// beyond them continued as `extension` says.
double extendedLevel(std::span<const double> frequency, std::span<const double> levelDb, double f,
                     const CurveExtension &extension);

// Minimum phase in degrees at each of the curve's frequencies (ascending,
// at least 2). The level is sampled on a uniform grid from 0 Hz to well
// above the last point (the curve extended beyond its ends), ln|H| is
// turned into its real cepstrum, folded into a causal one and transformed
// back: the imaginary part is the phase (the Hilbert transform of ln|H|).
std::vector<double> minimumPhase(std::span<const double> frequency, std::span<const double> levelDb,
                                 const CurveExtension &extension);

// Makes a phase curve continuous: jumps of more than 180 degrees between
// neighbours are taken as wraps of 360.
void unwrapPhase(std::vector<double> &phaseDeg);

} // namespace voxtrel
