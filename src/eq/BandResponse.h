#pragma once
// The effect of one EQ band on a curve, as a digital equaliser would show it
// in a measurement: a sine of each grid frequency runs for one second through
// the band's biquad (TRbjEqFilter) and the level of what comes out is read.
//
//   grid        20 Hz, then steps of 5 Hz, of 10 Hz above 100 Hz, of 100 Hz
//               above 1 kHz and of 500 Hz above 10 kHz, up to 20 kHz
//               (20, 25, ..., 105, 115, ..., 1005, 1105, ..., 10005, 10505,
//               ..., 19505: 217 points)
//   rate        44100 Hz for f0 from 10 kHz, 22050 Hz from 5 kHz, else 11025
//               Hz, so that low bands cost less; the filter only acts on the
//               grid up to half that rate (the band's effect ends there)
//   level       20 log10(rms / 0.707) dB of the N = rate samples
//               sin(2 pi t f / rate), t = 1..N; one filter for the whole grid,
//               its delay state carried from one frequency to the next
//
// Running the samples costs 1.7 to 9.6 million filter steps per band. The
// filter is linear, so the same sum of squares follows in closed form: the
// steady-state sine plus the decaying response to the state left by the
// previous frequency, both geometric series. That gives the sample-by-sample
// levels within the single-precision rounding of the recurrence (at most
// about 0.002 dB, for narrow low bands) at about a microsecond per
// frequency. Where the closed form is ill-conditioned (two nearly equal
// poles, a pole outside the unit circle) the samples are run.
#include "diagram/Tdata.h"
#include "eq/RbjEqFilter.h"

#include <span>
#include <vector>

namespace voxtrel {

struct BandFilter {
  float f0 = 0;   // centre or corner frequency, Hz
  float Q = 0;    // as entered: the filter applies 0.82 x Q
  float gain = 0; // dB
  int type = FilterType::Peaking;
};

// The measurement grid, ascending.
std::span<const float> bandResponseGrid();
inline constexpr float kBandResponseTop = 20000; // Hz, the grid's upper limit

// The sample rate used for a band at f0.
int bandSampleRate(float f0);

// How the level of each sine is found.
enum class SineLevelMethod {
  ClosedForm, // the geometric series (samples only where those are ill-conditioned)
  Samples,    // every sample through the filter, as the definition reads
};

// The band's level in dB at the first grid frequencies, up to half the sample
// rate (at most 20 kHz); the grid above that is unaffected.
std::vector<double> bandLevels(const BandFilter &band, SineLevelMethod method = SineLevelMethod::ClosedForm);

// `result` = `curve` plus the band on the grid: (f, level + curve at f) where
// the band acts, (f, curve at f) above. The curve is read with
// GetyValuexTDATA; grid frequencies right of its last point, where it has no
// value, are left out. `result` must be another record than `curve`; only its
// points and count are written.
void BandResponse(const tdata &curve, const BandFilter &band, tdata &result,
                  SineLevelMethod method = SineLevelMethod::ClosedForm);

} // namespace voxtrel
