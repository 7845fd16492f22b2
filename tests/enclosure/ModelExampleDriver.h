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

// Losses so small that the textbook lossless alignments apply.
inline constexpr BoxLosses kNegligibleLosses{1e7f, 1e7f, 1e7f};

} // namespace voxtrel::test
