#pragma once
// The vented box: the box compliance resonating with the air mass in the port.
// With the port resonance switched on, the port is a tube (a lossless line)
// closed by its end mass and radiation resistance, so its pipe resonances
// show up in the curves.
#include "enclosure/BoxDamping.h"
#include "enclosure/CircuitTable.h"
#include "enclosure/DriverModel.h"

#include <cstdint>

namespace voxtrel {

inline constexpr BoxLosses kVentedBoxLosses{80.0f, 15.0f, 80.0f};

enum class VentedProbe { Radiated, Cone, Port };

struct VentedBoxModel {
  std::uint8_t n = 1; // number of ports
  float d = 10.0f;    // port diameter, cm
  float Vb = 22.0f;   // net volume, litres
  float QA = kVentedBoxLosses.QA;
  float QL = kVentedBoxLosses.QL;
  float QP = kVentedBoxLosses.QP;
  float fb = 40.0f; // tuning, Hz
  bool portResonance = false;

  DampedVolume volume;
  double Ap = 0; // total port area, m^2
  double Rab = 0, Ral = 0;
  double Map = 0;               // port air mass, kg/m^4
  double Rap = 0;               // port loss in series with Map
  double Rpar = 0;              // port loss across the line (port resonance)
  double Z0 = 0;                // characteristic impedance of the port tube
  double lineLength = 0;        // m, the part of the port not taken by its end mass
  double Mend = 0;              // end mass, kg/m^4
  double radiationValue = 0;    // v of the radiation resistance 1/(v f^x)
  double radiationExponent = 0; // x

  bool valid = false;
};

// Resets `box` to its defaults, takes d (cm), Vb (litres), fb (Hz), the
// port-resonance switch and the losses, and derives the rest. False when the
// values give no model (e.g. fb = 0); the block must then not be used.
bool InitVentedBox(VentedBoxModel &box, const DriverModel &driver, float d, float Vb, float fb, bool portResonance,
                   BoxLosses losses = kVentedBoxLosses);

void BuildVentedCircuit(const DriverModel &driver, const VentedBoxModel &box, VentedProbe probe, CircuitTable &table);

} // namespace voxtrel
