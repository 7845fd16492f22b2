#pragma once
// A typical 8-inch woofer for the enclosure model tests.
#include "enclosure/LspGehBasic.h"

namespace voxtrel::test {

struct ExampleDriver {
  float fs = 30.0f, Re = 6.0f, Qms = 4.0f, Qes = 0.4f, Sd = 220.0f, Vas = 50.0f, Xmax = 5.0f;
  float Le = 1e-9f, P = 100.0f, Rg = 0.0f;

  float Qts() const { return Qes * Qms / (Qes + Qms); }
  bool initInto(EnclosureSimulator &sim) const {
    return sim.InitDriverModel(fs, Re, Qms, Qes, Sd, Vas, Xmax, Le, P, Rg);
  }
};

// The boxes the model tests put the example driver in: 30 l closed, 50 l
// vented to 35 Hz through a 7 cm port (lumped or as a tube), 40 l with a
// 333 cm^2 radiator tuned to 13.7 Hz.
enum class Box { Closed, Vented, VentedTube, Passive };

inline bool initExampleBox(EnclosureSimulator &sim, Box box) {
  switch (box) {
  case Box::Closed:
    return sim.InitClosedBox(30.0f);
  case Box::Vented:
    return sim.InitVentedBox(7.0f, 50.0f, 35.0f, false);
  case Box::VentedTube:
    return sim.InitVentedBox(7.0f, 50.0f, 35.0f, true);
  case Box::Passive:
    return sim.InitPassiveBox(13.7f, 260.0f, 14.0f, 333.0f, 22.0f, 40.0f);
  }
  return false;
}

// Losses so small that the textbook lossless alignments apply.
inline constexpr BoxLosses kNegligibleLosses{1e7f, 1e7f, 1e7f};

} // namespace voxtrel::test
