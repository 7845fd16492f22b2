#pragma once
// The closed box: the driver working against the compliance of the enclosed air.
#include "enclosure/BoxDamping.h"
#include "enclosure/CircuitTable.h"
#include "enclosure/DriverModel.h"

namespace voxtrel {

inline constexpr BoxLosses kClosedBoxLosses{5.0f, 30.0f, 0.0f};

struct ClosedBoxModel {
  float Vb = 20.0f; // net volume, litres
  float QA = kClosedBoxLosses.QA;
  float QL = kClosedBoxLosses.QL;

  DampedVolume volume; // damping factor, effective volume, Cab
  double fc = 0;       // system resonance, Hz
  double Rab = 0;      // absorption
  double Ral = 0;      // leakage

  bool valid = false;
};

// Resets `box` to its defaults, takes Vb (litres) and the losses and derives
// the rest. False when the values give no model (the block must not be used).
bool InitClosedBox(ClosedBoxModel &box, const DriverModel &driver, float Vb, BoxLosses losses = kClosedBoxLosses);

// Probe: the radiated volume velocity (the current through Cab and Rab).
void BuildClosedCircuit(const DriverModel &driver, const ClosedBoxModel &box, CircuitTable &table);

} // namespace voxtrel
