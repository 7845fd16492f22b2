#include "enclosure/LspGehBasic.h"

#include "enclosure/StepResponseWorkspace.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace voxtrel {

bool EnclosureSimulator::StepResponse(const CircuitBuilder &builder) {
  if (!stepWork_) // the transform is set up on the first step response only
    stepWork_ = std::make_unique<StepResponseWorkspace>();
  StepResponseWorkspace &w = *stepWork_;
  constexpr int n = StepResponseWorkspace::kPoints;
  if (solveAt(builder, w.frequencies) != static_cast<int>(w.frequencies.size()))
    return false;

  // The spectrum of the impulse response (j f U; the scale does not matter
  // after normalising), Hermitian so that the transform is real.
  w.spectrum[0] = w.spectrum[n / 2] = {};
  for (int m = 1; m < n / 2; ++m) {
    const double f = w.frequencies[m - 1];
    const std::complex<double> X{-outputIm_[m - 1] * f, outputRe_[m - 1] * f};
    w.spectrum[m] = X;
    w.spectrum[n - m] = std::conj(X);
  }
  w.inverse.transform(w.spectrum.data(), w.signal.data());

  // The step is the integral of the impulse response.
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    sum += w.signal[i].real();
    w.step[i] = sum;
  }
  // The end of the record is the step's settled value: take it as zero.
  const auto tailBegin = w.step.begin() + (n - 1501);
  const auto tailEnd = w.step.begin() + (n - 501) + 1;
  const double settled = std::accumulate(tailBegin, tailEnd, 0.0) / static_cast<double>(tailEnd - tailBegin);
  double peak = 0.0;
  for (double &s : w.step) {
    s -= settled;
    peak = std::max(peak, std::abs(s));
  }
  if (!(peak > 0.0) || !std::isfinite(peak)) {
    showCircuitError();
    return false;
  }

  // Every fourth sample (0.2 ms apart) for the first 100 ms.
  constexpr int kOutputPoints = 501;
  for (int k = 0; k < kOutputPoints; ++k) {
    result_.x[k] = 0.2 * k;
    result_.value[k] = 100.0 * w.step[4 * k] / peak;
  }
  result_.count = kOutputPoints;
  return true;
}

} // namespace voxtrel
