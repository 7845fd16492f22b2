#pragma once
// The measured curve and the bands the EQ benchmarks work on.
#include "diagram/Tdata.h"
#include "eq/EqState.h"

#include <cmath>
#include <memory>

namespace voxtrel {

// A measured box, 2000 points from 10 Hz to 24 kHz: roll-off below 50 Hz,
// broad and narrow humps and dips, a louder tweeter, 0.5 dB of ripple.
inline std::unique_ptr<tdata> measuredBox() {
  auto curve = std::make_unique<tdata>();
  const auto hump = [](double f, double f0, double height, double width) {
    const double octaves = std::log2(f / f0) / width;
    return height * std::exp(-std::log(2.0) * octaves * octaves);
  };
  const int count = 2000;
  for (int i = 0; i < count; ++i) {
    const double f = 10 * std::pow(2400.0, double(i) / (count - 1));
    const double level = 86 + (f < 50 ? 12 * std::log2(f / 50) : 0) + hump(f, 180, 4, 0.5) + hump(f, 1100, 6, 0.3) +
                         hump(f, 2500, -3, 0.2) + hump(f, 4200, -5, 0.25) + 3 / (1 + std::pow(7000 / f, 8)) +
                         0.5 * std::sin(i * 0.37);
    curve->DATAx[i] = float(f);
    curve->DATAy[i] = float(level);
  }
  curve->DATAxCount = count;
  return curve;
}

// Nine active bands, 2 octaves apart, alternately +4 and -4 dB.
inline void setNineBands(EqState &eq) {
  const int centres[] = {40, 120, 300, 700, 1500, 3000, 6000, 11000, 16000};
  for (int n = 1; n <= kEqBands; ++n) {
    EQBand &band = eq.band(n);
    band.f0 = centres[n - 1];
    band.Q = 2;
    band.Gain = n % 2 ? 4.0f : -4.0f;
    band.Active = 1;
  }
}

} // namespace voxtrel
