/*
 * Derives the vented-box block from a valid driver and builds its circuit in one of two port
 * forms. Without port resonance, the port is Rap in series with the lumped mass Map to the
 * reference. With it, Map gives way to a lossless line with Rpar across it, closed by the
 * frequency-dependent radiation resistance and the end mass Mend. Rab, Ral, Map, Rap and Rpar are
 * all derived from the tuning fb.
 */
#include "enclosure/LspGehVented.h"

#include <cmath>
#include <numbers>

namespace voxtrel {

using namespace acoustic;

bool InitVentedBox(VentedBoxModel &box, const DriverModel &driver, float d, float Vb, float fb, bool portResonance,
                   BoxLosses losses) {
  box = VentedBoxModel{};
  box.d = d;
  box.Vb = Vb;
  box.fb = fb;
  box.portResonance = portResonance;
  box.QA = losses.QA;
  box.QL = losses.QL;
  box.QP = losses.QP;
  if (!driver.valid)
    return false;

  CheckedMath x;
  box.volume = dampVolume(box.Vb, box.QA, x);
  const double Cab = box.volume.Cab;
  // Converts the diameter in cm to a radius in m. For example, d = 10 gives 0.05 m, and one port
  // then has Ap of about 0.00785 m^2.
  const double radius = 0.01 * box.d / 2.0;
  box.Ap = box.n * std::numbers::pi * radius * radius;
  const double wb = kTwoPi * box.fb;
  box.Rab = x.div(1.0, wb * Cab * box.QA);
  box.Ral = x.div(box.QL, wb * Cab);
  // Map is the mass that resonates with Cab exactly at fb.
  box.Map = x.div(1.0, wb * wb * Cab);
  // A port that resonates along its length loses half as much at the tuning
  // through its series resistance and the rest across the tube.
  const double lossSplit = box.portResonance ? 2.0 : 1.0;
  // Example with QP = 80: without port resonance Rap = wb Map / 80 and Rpar = 80 wb Map. With port
  // resonance Rap halves and Rpar doubles.
  box.Rap = x.div(wb * box.Map, lossSplit * box.QP);
  box.Rpar = lossSplit * wb * box.Map * box.QP;
  box.Z0 = x.div(kAirDensity * kSpeedOfSound, box.Ap);
  box.Mend = x.div(8.0 * kAirDensity, 3.0 * std::numbers::pi * std::numbers::pi * x.root(box.Ap / std::numbers::pi));
  // A line of length l ended by jw Mend has the reactance Z0 tan(kl + atan(w Mend / Z0)). Setting
  // that equal to wb Map at fb, and dividing by the wave number wb/c, gives this length.
  box.lineLength = x.check((std::atan(x.div(wb * box.Map, box.Z0)) - std::atan(x.div(wb * box.Mend, box.Z0))) *
                           x.div(kSpeedOfSound, wb));
  box.radiationValue = kTwoPi * kAirDensity / kSpeedOfSound;
  box.radiationExponent = 2.0;
  box.valid = x.ok();
  return box.valid;
}

namespace {

struct Sense {
  int high;
  int low;
  double g;
};

// Picks the probe's node pair and conductance. Radiated, and anything not listed, reads node 8
// against the reference with 1/Rab.
Sense senseFor(const VentedBoxModel &box, VentedProbe probe, const DriverModel &driver) {
  switch (probe) {
  case VentedProbe::Cone:
    return {6, 7, 1.0 / driver.Ras};
  case VentedProbe::Port:
    return {9, 7, 1.0 / box.Rap};
  case VentedProbe::Radiated:
    break;
  }
  return {8, 0, 1.0 / box.Rab};
}

} // namespace

void BuildVentedCircuit(const DriverModel &driver, const VentedBoxModel &box, VentedProbe probe, CircuitTable &t) {
  using namespace ElementKind;
  AddDriverSection(driver, t);
  AddBoxAir(t, box.volume, box.Rab, box.Ral);
  t.set(17, 7, 9, Resistor, box.Rap);
  const Sense sense = senseFor(box, probe, driver);
  // Element 18 differs between the two forms. So the source lands at row 19 or row 22, and the
  // last argument moves from 10 to 12.
  if (!box.portResonance) {
    t.set(18, 9, 0, Inductor, box.Map);
    AddSourceAndProbe(driver, t, 19, sense.high, sense.low, sense.g, 10);
    return;
  }
  t.set(18, 9, 10, Line, box.lineLength);
  // lineZ0 and lineSpeedFactor are table-wide, not per element. A factor of 1 lets the wave run at
  // the speed of sound, as the netlist's delay shows.
  t.lineZ0 = box.Z0;
  t.lineSpeedFactor = 1.0;
  t.set(19, 9, 10, Resistor, box.Rpar);
  t.set(20, 10, 11, FrequencyResistor, box.radiationValue);
  // The exponent is also table-wide, shared by every FrequencyResistor row.
  t.frequencyExponent = box.radiationExponent;
  t.set(21, 11, 0, Inductor, box.Mend);
  AddSourceAndProbe(driver, t, 22, sense.high, sense.low, sense.g, 12);
}

} // namespace voxtrel
