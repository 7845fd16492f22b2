/*
 * Derives the closed-box block from a valid driver and builds its circuit from it. InitClosedBox
 * must have filled volume, Rab and Ral before BuildClosedCircuit reads them. The builder adds the
 * driver section, then the box air, then the source and probe.
 */
#include "enclosure/LspGehClosed.h"

namespace voxtrel {

using namespace acoustic;

bool InitClosedBox(ClosedBoxModel &box, const DriverModel &driver, float Vb, BoxLosses losses) {
  box = ClosedBoxModel{};
  box.Vb = Vb;
  box.QA = losses.QA;
  box.QL = losses.QL;
  if (!driver.valid)
    return false;

  CheckedMath x;
  box.volume = dampVolume(box.Vb, box.QA, x);
  const double Vbm = box.volume.cubicMetres;
  const double Vas = driver.Vas;
  // fc is the resonance of the moving mass against the two air springs: box and Vas together. The
  // checked steps decide box.valid through x.ok().
  box.fc = kSpeedOfSound * driver.Sd / kTwoPi * x.root(x.div(kAirDensity * (Vbm + Vas), Vbm * Vas * driver.Mms));
  box.Rab = x.div(1.0, kTwoPi * box.fc * box.volume.Cab * box.QA);
  box.Ral = x.div(box.QL, kTwoPi * box.fc * box.volume.Cab);
  box.valid = x.ok();
  return box.valid;
}

void BuildClosedCircuit(const DriverModel &driver, const ClosedBoxModel &box, CircuitTable &t) {
  using namespace ElementKind;
  AddDriverSection(driver, t);
  AddBoxAir(t, box.volume, box.Rab, box.Ral);
  // The probe reads node 8 against the reference, scaled by 1/Rab, so it gives the current through
  // Rab.
  AddSourceAndProbe(driver, t, 17, 8, 0, 1.0 / box.Rab, 9);
}

} // namespace voxtrel
