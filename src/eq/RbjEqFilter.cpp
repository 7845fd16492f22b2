/*
 * Implements a biquad filter from the audio EQ cookbook. CalcFilterCoeffs turns type, frequency, Q
 * and gain into the cookbook's raw coefficients, divides them by a0 and keeps five normalised
 * ones. step runs the direct-form-I difference equation with two input and two output samples of
 * history. The single-sample Process skips filtering while passesUnchanged holds; the block
 * Process writes up to fMaxBlockSize results into out1_.
 */
#include "eq/RbjEqFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxtrel {
namespace {

struct Raw {
  double b0, b1, b2, a0, a1, a2;
};

// The cookbook forms. `alpha` is sin(w0)/(2Q) or its bandwidth form; the
// shelves use their own term s*sqrt(A)/Q.
Raw cookbook(int type, double w0, double q, double gainDb, double alpha) {
  const double s = std::sin(w0);
  const double c = std::cos(w0);
  // A is 10^(gain/40), the square root of the linear gain: +6 dB gives A ≈ 1.41.
  const double A = std::pow(10.0, gainDb / 40.0);
  const double shelf = s * std::sqrt(A) / q;
  switch (type) {
  case FilterType::LowPass:
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
  case FilterType::HighPass:
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
  case FilterType::BandPassSkirt:
    return {s / 2, 0, -s / 2, 1 + alpha, -2 * c, 1 - alpha};
  case FilterType::BandPassPeak:
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
  case FilterType::Notch:
    return {1, -2 * c, 1, 1 + alpha, -2 * c, 1 - alpha};
  case FilterType::AllPass:
    return {1 - alpha, -2 * c, 1 + alpha, 1 + alpha, -2 * c, 1 - alpha};
  case FilterType::Peaking:
    // At w0 this form's gain is A², the full dB gain, while alpha sets the width.
    return {1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A};
  case FilterType::LowShelf:
    return {A * ((A + 1) - (A - 1) * c + shelf), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - shelf),
            (A + 1) + (A - 1) * c + shelf,       -2 * ((A - 1) + (A + 1) * c),    (A + 1) + (A - 1) * c - shelf};
  case FilterType::HighShelf:
    return {A * ((A + 1) + (A - 1) * c + shelf), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - shelf),
            (A + 1) - (A - 1) * c + shelf,       2 * ((A - 1) - (A + 1) * c),      (A + 1) - (A - 1) * c - shelf};
  case FilterType::PeakingVariant: {
    // Already normalised: a0 = 1. K widens the band by 1.7 and scales with
    // the gain so that boost and cut of the same Q look alike.
    const double V = std::pow(10.0, gainDb / 20.0);
    // At 0 dB V is 1, so the gain factor 4/(1 + V) is 2; larger boosts shrink K.
    const double K = std::tan(w0 / (2 * 1.7 * q)) * 4 / (1 + V);
    return {1, -2 * c / (1 + V * K), (1 - V * K) / (1 + V * K), 1, -2 * c / (1 + K), (1 - K) / (1 + K)};
  }
  }
  return {};
}

} // namespace

// A negative block size becomes 0; out1_ is sized from the clamped fMaxBlockSize, so that member
// must be initialised first.
TRbjEqFilter::TRbjEqFilter(float SampleRate, int32_t MaxBlockSize)
    : fSampleRate(SampleRate), fMaxBlockSize(std::max<int32_t>(MaxBlockSize, 0)), out1_(fMaxBlockSize) {}

// Setq multiplies the given Q by kStoredQFactor, so fQ is not the value passed in.
void TRbjEqFilter::Setq(float Value) { fQ = kStoredQFactor * Value; }

void TRbjEqFilter::CalcFilterCoeffs(int32_t pFilterType, float pFreq, float pQ, float pDBGain, bool pQIsBandWidth) {
  fFilterType = pFilterType;
  fFreq = pFreq;
  Setq(pQ);
  fDBGain = pDBGain;
  fQIsBandWidth = pQIsBandWidth;
  CalcFilterCoeffs();
}

void TRbjEqFilter::CalcFilterCoeffs() {
  // When passesUnchanged holds or the type is out of range, the previous coefficients stay in
  // place.
  if (passesUnchanged() || fFilterType < 0 || fFilterType > FilterType::Last)
    return;
  // w0 is in radians per sample: 1 kHz at 48 kHz gives about 0.131.
  const double w0 = 2 * std::numbers::pi * double(fFreq) / double(fSampleRate);
  const double s = std::sin(w0);
  const double q = fQ;
  // Bandwidth mode: the cookbook's alpha for a bandwidth of fQ octaves.
  const double alpha = fQIsBandWidth ? s * std::sinh(std::numbers::ln2 / 2 * q * w0 / s) : s / (2 * q);
  const Raw raw = cookbook(fFilterType, w0, q, fDBGain, alpha);
  // Dividing by a0 lets step leave out the a0 term; PeakingVariant already returns a0 = 1.
  b0a0 = float(raw.b0 / raw.a0);
  b1a0 = float(raw.b1 / raw.a0);
  b2a0 = float(raw.b2 / raw.a0);
  a1a0 = float(raw.a1 / raw.a0);
  a2a0 = float(raw.a2 / raw.a0);
}

float TRbjEqFilter::step(float x) {
  // The history in1, in2, ou1 and ou2 persists across calls, so consecutive samples and blocks
  // chain without a break; it shifts only after y is computed.
  const float y = b0a0 * x + b1a0 * in1 + b2a0 * in2 - a1a0 * ou1 - a2a0 * ou2;
  in2 = in1;
  in1 = x;
  ou2 = ou1;
  ou1 = y;
  return y;
}

float TRbjEqFilter::Process(float input) { return passesUnchanged() ? input : step(input); }

void TRbjEqFilter::Process(const float *Input, int32_t sampleframes) {
  // Frames beyond fMaxBlockSize are dropped because out1_ holds only that many; this path filters
  // even while passesUnchanged holds.
  const int32_t n = std::clamp(sampleframes, 0, fMaxBlockSize);
  for (int32_t k = 0; k < n; ++k)
    out1_[k] = step(Input[k]);
}

} // namespace voxtrel
