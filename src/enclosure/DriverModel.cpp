/*
 * Converts Thiele-Small inputs to SI units in place and derives the motor and acoustic values,
 * refusing the model if any derivation step fails. It then writes the driver's part of an
 * enclosure circuit into a CircuitTable: a fixed generator chain and voice coil in the acoustic
 * dual, the moving system, and finally the source and probe. The two Add functions read chain,
 * Mas, Cas, Ras and RgA, so they need a model that InitDriverModel accepted.
 */
#include "enclosure/DriverModel.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "enclosure/AcousticConstants.h"
#include "enclosure/CheckedMath.h"

#include <cmath>

namespace voxtrel {

using namespace acoustic;

namespace {

// deriveDriver reads these values to build chain, so they must be set first.
void resetGeneratorChain(DriverModel &m) {
  m.L1 = m.L2 = m.L3 = 1e-9;
  m.R1 = m.R2 = m.R3 = 1e-6;
  m.C1 = m.C2 = 1e-12;
}

// 10 log10(rho c / (2 pi p_ref^2)): the level of 1 acoustic watt at 1 m in half space.
const double kHalfSpaceWattLevel =
    10.0 * std::log10(kAirDensity * kSpeedOfSound / (kTwoPi * kReferencePressure * kReferencePressure));

// Every risky step goes through x, so any failed step makes the function return false, though the
// fields are still written. Cms comes before Mms, and Bl before k, because each feeds the next.
bool deriveDriver(DriverModel &m) {
  CheckedMath x;
  const double fs = m.fs, Sd = m.Sd, Vas = m.Vas;
  const double Re = m.Re, Rg = m.Rg, Qes = m.Qes, Qms = m.Qms;
  m.Cms = x.div(Vas, kAirDensity * kSpeedOfSound * kSpeedOfSound * Sd * Sd);
  m.Mms = x.div(1.0, std::pow(kTwoPi * fs, 2) * m.Cms);
  m.eta0 = x.div(4.0 * std::numbers::pi * std::numbers::pi * fs * fs * fs * Vas, std::pow(kSpeedOfSound, 3) * Qes);
  m.SPL1W = 10.0 * x.log10(m.eta0) + kHalfSpaceWattLevel + 10.0 * x.log10(x.div(Re, Re + Rg));
  m.SPLmax = m.SPL1W + 10.0 * x.log10(m.P);
  m.Bl = x.root(x.div(kTwoPi * fs * Re * m.Mms, Qes));
  m.Mas = x.div(m.Mms, Sd * Sd);
  m.Cas = m.Cms * Sd * Sd;
  m.Ras = x.div(kTwoPi * fs * m.Mas, Qms);

  // k carries electrical values into acoustic ones: inductances are divided by k, and capacitances
  // and conductances are multiplied by it. For example, Bl = 10 and Sd = 0.02 give k = 250000, and
  // Re = 6 becomes chain[7] ≈ 41667.
  const double k = std::pow(x.div(m.Bl, Sd), 2);
  m.RgA = x.div(k, Rg);
  m.DriveScale = x.check(x.root((Re + Rg) * m.P) * x.div(Sd, m.Bl) * m.RgA);
  m.chain = {0.0,      x.div(m.L1, k), x.div(k, m.R1), k * m.C1,       x.div(m.L2, k), x.div(k, m.R2),
             k * m.C2, x.div(k, Re),   x.div(m.Le, k), x.div(m.L3, k), x.div(k, m.R3)};
  return x.ok();
}

} // namespace

bool InitDriverModel(DriverModel &m, float fs, float Re, float Qms, float Qes, float Sd, float Vas, float Xmax,
                     float Le, float P, float Rg) {
  resetGeneratorChain(m);
  m.fs = fs;
  m.Re = Re;
  m.Qms = Qms;
  m.Qes = Qes;
  // Converts cm² to m², so 200 cm² becomes 0.02 m².
  m.Sd = Sd * 1e-4f;
  m.Vas = Vas * 0.001f;
  m.Xmax = Xmax * 0.001f;
  m.Le = Le / 1000.0f;
  m.P = P;
  // Keeps k / Rg and Re / (Re + Rg) finite when no series resistor is given.
  m.Rg = Rg == 0.0f ? 1e-6f : Rg;
  m.valid = false;

  // The negated tests reject NaN as well as values at or below zero.
  if (!(Qes > 0.0f) || !(Qms > 0.0f)) {
    ShowErrorBox(LookupText(QStringLiteral("Simulation not possible: Qes and Qms must be greater than 0."), 5301));
    return false;
  }
  // deriveDriver runs only once every range test has passed, and its failure shows the same
  // message.
  if (!(fs > 0.0f) || !(Re > 0.0f) || !(Sd > 0.0f) || !(Vas > 0.0f) || !(P > 0.0f) || !(Le >= 0.0f) || !(m.Rg > 0.0f) ||
      !deriveDriver(m)) {
    ShowErrorBox(LookupText(QStringLiteral("Simulation not possible: fs, Re, Sd, Vas and power must be greater "
                                           "than 0, Le and Rg must not be negative."),
                            5302));
    return false;
  }
  m.valid = true;
  return true;
}

void AddDriverSection(const DriverModel &m, CircuitTable &t) {
  using namespace ElementKind;
  // The generator chain: electrical series parts become acoustic shunt parts
  // and the other way round (the dual network).
  t.set(1, 1, 0, Capacitor, m.chain[1]);
  t.set(2, 1, 0, Resistor, m.chain[2]);
  t.set(3, 1, 2, Inductor, m.chain[3]);
  t.set(4, 2, 0, Capacitor, m.chain[4]);
  t.set(5, 2, 0, Resistor, m.chain[5]);
  t.set(6, 2, 3, Inductor, m.chain[6]);
  // Voice coil resistance and inductance, and the parallel pair in series with it.
  t.set(7, 3, 0, Resistor, m.chain[7]);
  t.set(8, 3, 0, Capacitor, m.chain[8]);
  t.set(9, 3, 4, Capacitor, m.chain[9]);
  t.set(10, 4, 0, Resistor, m.chain[10]);
  // Moving system.
  t.set(11, 3, 5, Inductor, m.Mas);
  t.set(12, 5, 6, Capacitor, m.Cas);
  t.set(13, 6, 7, Resistor, m.Ras);
}

void AddSourceAndProbe(const DriverModel &m, CircuitTable &t, int index, int senseHigh, int senseLow, double g,
                       int outputNode) {
  t.setControlledSource(index, senseHigh, senseLow, outputNode, g);
  t.set(index + 1, 0, 1, ElementKind::Resistor, m.RgA);
  t.set(index + 2, 0, outputNode, ElementKind::Resistor, 1.0);
  // The output node must be the highest node. sourceIndex points at the RgA source, so the 1 ohm
  // probe at index + 2 sits at sourceIndex + 1, where the solver reads it.
  t.nodeCount = outputNode;
  t.sourceIndex = index + 1;
}

} // namespace voxtrel
