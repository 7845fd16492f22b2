/*
 * Provides the level interpolation and extrapolation that measured curves share, and derives a
 * minimum phase from a level curve by the cepstrum method. extendedLevel samples ln|H| on a
 * uniform grid of kGridPoints/2+1 bins. An inverse kissfft transform gives the real cepstrum,
 * which is folded onto its causal half. A forward transform then yields the phase as the imaginary
 * part, read back at the curve's frequencies by linear interpolation between bins. unwrapPhase
 * removes 360 degree jumps from the result.
 */
#include "crossover/MinimumPhase.h"

#include <kissfft.hh>

#include <algorithm>
#include <cmath>
#include <complex>

namespace voxtrel {
namespace {

constexpr int kGridPoints = 1 << 18; // FFT length; the grid holds half of it plus 0 Hz
constexpr double kLowestSampleRate = 768000;
constexpr double kFloorBelowPeak = 150; // dB: an extension never falls further
constexpr double kPi = 3.14159265358979323846;

// Level at f between two points, linear over log f.
double between(std::span<const double> f, std::span<const double> level, size_t k, double x) {
  const double t = std::log(x / f[k - 1]) / std::log(f[k] / f[k - 1]);
  return level[k - 1] + t * (level[k] - level[k - 1]);
}

double levelInside(std::span<const double> f, std::span<const double> level, double x) {
  const size_t k = static_cast<size_t>(std::upper_bound(f.begin(), f.end(), x) - f.begin());
  // k == 0 means x lies below the first point. k >= size means x is at or above the last point,
  // which returns the last level.
  if (k == 0)
    return level.front();
  if (k >= f.size())
    return level.back();
  return between(f, level, k, x);
}

} // namespace

double extendedLevel(std::span<const double> f, std::span<const double> level, double x,
                     const CurveExtension &extension) {
  const double first = f.front(), last = f.back();
  if (x >= first && x <= last)
    return levelInside(f, level, x);
  if (x < first) {
    // The slope is taken over the first octave, or over the whole curve when it spans less: points
    // from 50 to 400 Hz use 50 to 100 Hz.
    const double octaveUp = std::min(2 * first, last);
    const double slope = (levelInside(f, level, octaveUp) - level.front()) / std::log2(octaveUp / first);
    // log2(x/first) is negative below the curve, so a positive slope lowers the level towards 0
    // Hz. The clamp keeps the slope within the extension's dB per octave.
    return level.front() + std::clamp(slope, extension.lowMin, extension.lowMax) * std::log2(x / first);
  }
  const double octaveDown = std::max(last / 2, first);
  const double slope = (level.back() - levelInside(f, level, octaveDown)) / std::log2(last / octaveDown);
  return level.back() + std::clamp(slope, extension.highMin, extension.highMax) * std::log2(x / last);
}

std::vector<double> minimumPhase(std::span<const double> f, std::span<const double> level,
                                 const CurveExtension &extension) {
  const int n = kGridPoints;
  // The rate is at least 768 kHz, or 2.5 times the last point when that is higher, so the grid
  // reaches well beyond the curve. With n = 2^18 the bin spacing is at least about 2.93 Hz.
  const double sampleRate = std::max(kLowestSampleRate, 2.5 * f.back());
  const double df = sampleRate / n;
  // Extensions stop 150 dB below the peak so that the log spectrum stays bounded, even at the 0 Hz
  // end.
  const double floor = *std::max_element(level.begin(), level.end()) - kFloorBelowPeak;
  constexpr double kNeperPerDb = 0.11512925464970229; // ln(10) / 20

  // ln|H| on the whole circle: real and even, so its transform is the real cepstrum.
  std::vector<std::complex<double>> logSpectrum(static_cast<size_t>(n));
  for (int k = 0; k <= n / 2; ++k) {
    // Bin 0 is evaluated at half a bin, because the extension's log2 of 0 Hz is undefined.
    const double x = k == 0 ? df / 2 : k * df;
    const double ln = std::max(extendedLevel(f, level, x, extension), floor) * kNeperPerDb;
    logSpectrum[static_cast<size_t>(k)] = ln;
    // The mirror makes the spectrum even. Bins 0 and n/2 have no mirror partner.
    if (k > 0 && k < n / 2)
      logSpectrum[static_cast<size_t>(n - k)] = ln;
  }
  std::vector<std::complex<double>> cepstrum(static_cast<size_t>(n));
  kissfft<double>(n, true).transform(logSpectrum.data(), cepstrum.data());
  // Fold the cepstrum onto its causal half; the 1/n of the inverse transform
  // is applied here.
  for (int i = 0; i < n; ++i) {
    // Bins 0 and n/2 keep weight 1, positive quefrencies are doubled and negative ones are zeroed.
    const double weight = (i == 0 || i == n / 2) ? 1.0 : (i < n / 2 ? 2.0 : 0.0);
    cepstrum[static_cast<size_t>(i)] = weight * cepstrum[static_cast<size_t>(i)].real() / n;
  }
  kissfft<double>(n, false).transform(cepstrum.data(), logSpectrum.data());

  std::vector<double> phase;
  phase.reserve(f.size());
  for (const double x : f) {
    // The clamp stops at the last full interval so that k + 1 stays a valid bin.
    const double bin = std::clamp(x / df, 0.0, n / 2.0 - 1);
    const size_t k = static_cast<size_t>(bin);
    const double t = bin - static_cast<double>(k);
    const double radians = (1 - t) * logSpectrum[k].imag() + t * logSpectrum[k + 1].imag();
    phase.push_back(radians * 180 / kPi);
  }
  return phase;
}

void unwrapPhase(std::vector<double> &phase) {
  double offset = 0;
  for (size_t i = 1; i < phase.size(); ++i) {
    // step is the jump after the offset found so far, and rounding it to whole turns removes any
    // jump over 180 degrees. Example: 170 followed by -170 gives step -340 and offset +360, so
    // -170 becomes 190.
    const double step = phase[i] + offset - phase[i - 1];
    offset -= 360 * std::round(step / 360);
    phase[i] += offset;
  }
}

} // namespace voxtrel
