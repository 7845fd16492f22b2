#include "eq/BandResponse.h"

#include "diagram/Interpolation.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace voxtrel {
namespace {

using Complex = std::complex<double>;

constexpr double kReferenceRms = 0.707; // a full-scale sine reads about 0 dB
constexpr std::array kSampleRates{11025, 22050, 44100};

std::vector<float> makeGrid() {
  std::vector<float> grid;
  float step = 5;
  for (float f = 20; f <= kBandResponseTop;) {
    grid.push_back(f);
    if (f > 10000)
      step = 500;
    else if (f > 1000)
      step = 100;
    else if (f > 100)
      step = 10;
    f += step;
  }
  return grid;
}

// The input sample sin(2 pi t f / rate), as the filter receives it.
float sineSample(long t, float f, int rate) {
  return float(std::sin(2 * std::numbers::pi * double(t) * double(f) / double(rate)));
}

// What the closed form needs of one grid frequency at one sample rate (N =
// rate samples); none of it depends on the band.
struct Sine {
  float f;
  Complex z;     // e^(i w), w = 2 pi f / rate
  Complex zN;    // z^N
  Complex sumZ2; // sum over t = 1..N of z^(2t)
  double sinW;
  float lastInput, secondLastInput; // the samples N and N - 1
};

// The sines of one sample rate, for the grid up to half that rate.
struct SineTable {
  int rate;
  std::vector<Sine> sines;
};

SineTable makeSineTable(int rate) {
  SineTable table{rate, {}};
  const long n = rate;
  const double top = std::min(rate / 2.0, double(kBandResponseTop));
  for (const float f : bandResponseGrid()) {
    if (f > top)
      break;
    const double w = 2 * std::numbers::pi * double(f) / double(rate);
    // The phase of z^N: f N / rate cycles less the whole ones.
    const double cycles = double(f) * double(n) / double(rate);
    const Complex zN = std::polar(1.0, 2 * std::numbers::pi * (cycles - std::floor(cycles)));
    const Complex z2 = std::polar(1.0, 2 * w);
    table.sines.push_back({f, std::polar(1.0, w), zN, z2 * (1.0 - zN * zN) / (1.0 - z2), std::sin(w),
                           sineSample(n, f, rate), sineSample(n - 1, f, rate)});
  }
  return table;
}

const SineTable &sineTable(int rate) {
  static const std::array<SineTable, kSampleRates.size()> tables{
      makeSineTable(kSampleRates[0]), makeSineTable(kSampleRates[1]), makeSineTable(kSampleRates[2])};
  for (const SineTable &table : tables)
    if (table.rate == rate)
      return table;
  return tables.back();
}

// The definition: every sample through the filter.
double sumOfSquaresBySamples(TRbjEqFilter &filter, const Sine &sine, int rate) {
  double sum = 0;
  for (long t = 1; t <= rate; ++t) {
    const double y = filter.Process(sineSample(t, sine.f, rate));
    sum += y * y;
  }
  return sum;
}

// sum over k = 0..N-1 of r^k, given r^N. Close to r = 1 (a pole on the unit
// circle, as a vanishing Q gives) the quotient would lose its digits; there
// the sum is N plus its first-order change.
Complex geometricSum(Complex r, Complex rN, long n) {
  if (std::abs(1.0 - r) < 1e-9)
    return double(n) + (r - 1.0) * (double(n) * double(n - 1) / 2);
  return (1.0 - rN) / (1.0 - r);
}

// The same sum in closed form, leaving the filter's state as the samples
// would. False (and nothing changed) where the series are ill-conditioned:
// two nearly equal poles, or a pole outside the unit circle.
//
// With the input sin(w t) at every t the output would be the steady state
// s(t) = Im(H z^t), H the transfer at z = e^(i w). The state left by the
// previous frequency differs from that at the input (t = 0, -1) and at the
// output; the difference e(t) = y(t) - s(t) follows the recurrence without
// input from t = 3 on, so e(t) = A p^(t-1) + B q^(t-1) with the poles p, q.
// Then sum y^2 = sum s^2 + 2 sum s e + sum e^2, all geometric series.
bool sumOfSquaresClosedForm(TRbjEqFilter &filter, const Sine &sine, long n, double &sum) {
  const double b0 = filter.b0a0, b1 = filter.b1a0, b2 = filter.b2a0, a1 = filter.a1a0, a2 = filter.a2a0;
  const Complex root = std::sqrt(Complex(a1 * a1 - 4 * a2));
  const Complex p = (-a1 + root) / 2.0, q = (-a1 - root) / 2.0;
  constexpr double kPoleSeparation = 1e-4, kUnitCircle = 1 + 1e-12;
  if (std::abs(p - q) < kPoleSeparation || std::abs(p) > kUnitCircle || std::abs(q) > kUnitCircle)
    return false;

  const Complex z = sine.z, zi = std::conj(z), zN = sine.zN;
  const Complex H = (b0 + zi * (b1 + zi * b2)) / (1.0 + zi * (a1 + zi * a2));
  const double inputAt0 = filter.in1;                  // less sin(0)
  const double inputAtMinus1 = filter.in2 + sine.sinW; // less sin(-w)
  const double outputAt0 = filter.ou1 - H.imag();
  const double outputAtMinus1 = filter.ou2 - (H * zi).imag();
  const double e1 = b1 * inputAt0 + b2 * inputAtMinus1 - a1 * outputAt0 - a2 * outputAtMinus1;
  const double e2 = b2 * inputAt0 - a1 * e1 - a2 * outputAt0;
  const Complex A = (e2 - q * e1) / (p - q);
  const Complex B = (p * e1 - e2) / (p - q);

  const Complex pN2 = std::pow(p, double(n - 2)), qN2 = std::pow(q, double(n - 2));
  const Complex pN1 = pN2 * p, qN1 = qN2 * q;
  const Complex pN = pN1 * p, qN = qN1 * q;
  // s^2 = (|H|^2 - Re(H^2 z^2t)) / 2; s e = Im(H z^t e) as e is real.
  const double steady = std::norm(H) * double(n) / 2 - (H * H * sine.sumZ2).real() / 2;
  const double cross = (H * z * (A * geometricSum(z * p, zN * pN, n) + B * geometricSum(z * q, zN * qN, n))).imag();
  const double decay = (A * A * geometricSum(p * p, pN * pN, n) + 2.0 * A * B * geometricSum(p * q, pN * qN, n) +
                        B * B * geometricSum(q * q, qN * qN, n))
                           .real();
  sum = steady + 2 * cross + decay;

  filter.in1 = sine.lastInput;
  filter.in2 = sine.secondLastInput;
  filter.ou1 = float((H * zN).imag() + (A * pN1 + B * qN1).real());
  filter.ou2 = float((H * zN * zi).imag() + (A * pN2 + B * qN2).real());
  return true;
}

double sumOfSquares(TRbjEqFilter &filter, const Sine &sine, int rate, SineLevelMethod method) {
  if (filter.passesUnchanged()) // y = x: the sine alone
    return double(rate) / 2 - sine.sumZ2.real() / 2;
  double sum = 0;
  if (method == SineLevelMethod::ClosedForm && sumOfSquaresClosedForm(filter, sine, rate, sum))
    return sum;
  return sumOfSquaresBySamples(filter, sine, rate);
}

} // namespace

std::span<const float> bandResponseGrid() {
  static const std::vector<float> grid = makeGrid();
  return grid;
}

int bandSampleRate(float f0) {
  if (f0 >= 10000)
    return 44100;
  return f0 >= 5000 ? 22050 : 11025;
}

std::vector<double> bandLevels(const BandFilter &band, SineLevelMethod method) {
  const int rate = bandSampleRate(band.f0);
  TRbjEqFilter filter(float(rate), 0);
  filter.CalcFilterCoeffs(band.type, band.f0, band.Q, band.gain, false);
  const SineTable &table = sineTable(rate);
  std::vector<double> levels;
  levels.reserve(table.sines.size());
  for (const Sine &sine : table.sines) {
    const double rms = std::sqrt(sumOfSquares(filter, sine, rate, method) / double(rate));
    levels.push_back(20 * std::log10(rms / kReferenceRms));
  }
  return levels;
}

void BandResponse(const tdata &curve, const BandFilter &band, tdata &result, SineLevelMethod method) {
  const std::vector<double> levels = bandLevels(band, method);
  const std::span<const float> grid = bandResponseGrid();
  CurveSampler curveAt(curve);
  uint32_t count = 0;
  for (size_t k = 0; k < grid.size(); ++k) {
    const float value = curveAt(grid[k]);
    if (value == kNoValue)
      continue;
    result.DATAx[count] = grid[k];
    result.DATAy[count] = k < levels.size() ? float(levels[k] + value) : value;
    ++count;
  }
  result.DATAxCount = count;
}

} // namespace voxtrel
