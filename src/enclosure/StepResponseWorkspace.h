#pragma once
// The fixed work arrays of the step response: the spectrum, its inverse
// transform and the running sum, allocated once with the simulator.
#include <kissfft.hh>

#include <complex>
#include <vector>

namespace voxtrel {

class StepResponseWorkspace {
public:
  static constexpr int kPoints = 16384;          // samples of the impulse response
  static constexpr double kSampleRate = 20000.0; // Hz, so df = kSampleRate / kPoints

  StepResponseWorkspace() : inverse(kPoints, true), spectrum(kPoints), signal(kPoints), step(kPoints) {
    for (int m = 1; m < kPoints / 2; ++m)
      frequencies.push_back(m * (kSampleRate / kPoints));
  }

  std::vector<double> frequencies; // m df for m = 1 .. kPoints/2 - 1
  kissfft<double> inverse;         // unscaled inverse transform: sum of X[m] e^{+j 2 pi m k / n}
  std::vector<std::complex<double>> spectrum;
  std::vector<std::complex<double>> signal;
  std::vector<double> step;
};

} // namespace voxtrel
