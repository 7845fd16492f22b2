#pragma once
// What every box model shares: its loss figures and the way damping material
// makes the air volume act larger than it is.
#include "enclosure/AcousticConstants.h"
#include "enclosure/CheckedMath.h"
#include "enclosure/CircuitTable.h"

namespace voxtrel {

// Q of absorption (damping material), leakage and, for a vented box, port losses.
struct BoxLosses {
  float QA = 0;
  float QL = 0;
  float QP = 0;
};

// Damping material slows the compression towards isothermal: the box acts
// 1 + 0.9/QA^0.9 times larger (QA = 5: 1.2114, QA = 80: 1.0174).
struct DampedVolume {
  double factor = 0;      // effective / net volume
  double litres = 0;      // effective volume
  double cubicMetres = 0; // effective volume
  double Cab = 0;         // acoustic compliance of the effective volume, m^5/N
};

inline DampedVolume dampVolume(double netLitres, double QA, CheckedMath &x) {
  DampedVolume v;
  v.factor = 1.0 + x.div(0.9, x.power(QA, 0.9));
  v.litres = netLitres * v.factor;
  v.cubicMetres = v.litres * 0.001;
  v.Cab = v.cubicMetres / (acoustic::kAirDensity * acoustic::kSpeedOfSound * acoustic::kSpeedOfSound);
  return v;
}

// Elements 14 to 16 of every box circuit: the box air (compliance Cab with
// the absorption Rab in series) and the leakage Ral, all behind the cone (node 7).
inline void AddBoxAir(CircuitTable &table, const DampedVolume &volume, double Rab, double Ral) {
  table.set(14, 7, 8, ElementKind::Capacitor, volume.Cab);
  table.set(15, 8, 0, ElementKind::Resistor, Rab);
  table.set(16, 7, 0, ElementKind::Resistor, Ral);
}

} // namespace voxtrel
