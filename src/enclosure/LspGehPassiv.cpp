/*
 * Derives the passive-radiator block from a valid driver and builds its circuit. In the circuit
 * the radiator is a branch from the box node: Rap, then Map, then Cap to the reference. Every
 * input is stored before the driver check, so a failed call still leaves the entered values in the
 * block. PassiveProbe picks which node pair the probe reads.
 */
#include "enclosure/LspGehPassiv.h"

#include <cmath>

namespace voxtrel {

using namespace acoustic;

bool InitPassiveBox(PassiveBoxModel &box, const DriverModel &driver, float fsp, float Mmp, float Qmp, float Sdp,
                    float Xpmax, float Vb, BoxLosses losses) {
  box = PassiveBoxModel{};
  box.fsp = fsp;
  box.Mmp = Mmp;
  box.Qmp = Qmp;
  box.Sdp = Sdp;
  box.Xpmax = Xpmax;
  box.Vb = Vb;
  box.QA = losses.QA;
  box.QL = losses.QL;
  if (!driver.valid)
    return false;

  CheckedMath x;
  box.volume = dampVolume(box.Vb, box.QA, x);
  const double Cab = box.volume.Cab;
  // Converts grams and cm^2 to kg and m^2, times the radiator count n. For example, 260 g and 333
  // cm^2 with n = 1 give Mp = 0.26 kg and Sp = 0.0333 m^2.
  box.Mp = box.n * box.Mmp * 0.001;
  box.Sp = box.n * box.Sdp * 1e-4;
  box.Cmp = x.div(1.0, std::pow(kTwoPi * box.fsp, 2) * box.Mp);
  box.Map = x.div(box.Mp, box.Sp * box.Sp);
  box.Cap = box.Cmp * box.Sp * box.Sp;
  // Box and radiator compliances act in series, and Cser is smaller than Cap. So fp, where Map
  // resonates against both, lies above fsp.
  const double Cser = x.div(1.0, x.div(1.0, Cab) + x.div(1.0, box.Cap));
  box.fp = x.div(1.0, kTwoPi * x.root(box.Map * Cser));
  box.Rab = x.div(1.0, kTwoPi * box.fp * Cab * box.QA);
  box.Ral = x.div(box.QL, kTwoPi * box.fp * Cab);
  // The radiator's mechanical Q at fsp, referred to its area: Rap = 2 pi fsp Map / Qmp.
  box.Rap = x.div(kTwoPi * box.fsp * box.Map, box.Qmp);
  box.valid = x.ok();
  return box.valid;
}

void BuildPassiveCircuit(const DriverModel &driver, const PassiveBoxModel &box, PassiveProbe probe, CircuitTable &t) {
  using namespace ElementKind;
  AddDriverSection(driver, t);
  AddBoxAir(t, box.volume, box.Rab, box.Ral);
  t.set(17, 7, 9, Resistor, box.Rap);
  t.set(18, 9, 10, Inductor, box.Map);
  t.set(19, 10, 0, Capacitor, box.Cap);
  // Each probe takes the voltage across a node pair times the conductance of the resistor between
  // them. Cone uses nodes 6 to 7 with Ras, Radiator uses 9 to 7 with Rap, and Radiated uses 8 to
  // the reference with Rab.
  switch (probe) {
  case PassiveProbe::Cone:
    AddSourceAndProbe(driver, t, 20, 6, 7, 1.0 / driver.Ras, 11);
    break;
  case PassiveProbe::Radiator:
    AddSourceAndProbe(driver, t, 20, 9, 7, 1.0 / box.Rap, 11);
    break;
  case PassiveProbe::Radiated:
    AddSourceAndProbe(driver, t, 20, 8, 0, 1.0 / box.Rab, 11);
    break;
  }
}

} // namespace voxtrel
