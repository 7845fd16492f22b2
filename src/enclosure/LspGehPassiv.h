#pragma once
// The passive radiator box: the box compliance coupled to a driver without a
// motor (its own mass, suspension and losses) that radiates like a port.
#include "enclosure/BoxDamping.h"
#include "enclosure/CircuitTable.h"
#include "enclosure/DriverModel.h"

#include <cstdint>

namespace voxtrel {

inline constexpr BoxLosses kPassiveBoxLosses{80.0f, 15.0f, 0.0f};

enum class PassiveProbe { Radiated, Cone, Radiator };

struct PassiveBoxModel {
  std::uint8_t n = 1; // number of radiators
  float fsp = 13.7f;  // radiator resonance, Hz
  float Mmp = 260.0f; // moving mass of one radiator, g
  float Qmp = 14.0f;
  float Sdp = 333.0f;  // area of one radiator, cm^2
  float Xpmax = 22.0f; // mm
  float Vb = 25.0f;    // net volume, litres
  float QA = kPassiveBoxLosses.QA;
  float QL = kPassiveBoxLosses.QL;

  DampedVolume volume;
  double Mp = 0;                    // total moving mass, kg
  double Sp = 0;                    // total radiating area, m^2
  double Cmp = 0;                   // suspension compliance, m/N
  double Map = 0, Cap = 0, Rap = 0; // radiator referred to its area
  double fp = 0;                    // resonance of the radiator against the box, Hz
  double Rab = 0, Ral = 0;

  bool valid = false;
};

// Resets `box` to its defaults, takes fsp (Hz), Mmp (g), Qmp, Sdp (cm^2),
// Xpmax (mm), Vb (litres) and the losses, and derives the rest. False when the
// values give no model; the block must then not be used.
bool InitPassiveBox(PassiveBoxModel &box, const DriverModel &driver, float fsp, float Mmp, float Qmp, float Sdp,
                    float Xpmax, float Vb, BoxLosses losses = kPassiveBoxLosses);

void BuildPassiveCircuit(const DriverModel &driver, const PassiveBoxModel &box, PassiveProbe probe,
                         CircuitTable &table);

} // namespace voxtrel
