#pragma once
// The driver as the load of the crossover: a plain resistance ("R" model),
// an impedance from Re, the resonance (Zres, fres, Qms) and a quadratic
// high-frequency reactance fitted through a three-row table ("Z" model), or
// the driver's measured impedance and response (measured model).
#include "crossover/ComplexF.h"
#include "crossover/FwModel.h"
#include "crossover/MeasuredDriver.h"

#include <memory>
#include <optional>

namespace voxtrel {

struct DriverLoad {
  int model = 0; // DriverModelType::Resistance, Impedance or Measured
  float r = 8;   // resistance of the "R" model
  // "Z" model, prepared once per run
  float rePrime = 0; // 1.2 Re: the voice coil warms up
  float res = 0;
  float lces = 0;
  float cmes = 0;
  float a = 0, b = 0, c = 0; // reactance a f^2 + b f + c above the first table frequency
  float tableStart = 0;
  std::shared_ptr<const MeasuredDriver> measured; // measured model

  ComplexF admittance(double f) const;
  ComplexF impedance(double f) const;
  // What the driver makes of its terminal voltage: the measured response
  // (level in dB, phase); 0 dB and 0 degrees for the other models.
  LevelPhase acousticResponse(double f) const;
};

// Checks the texts in the order the user is told about them and prepares the
// model; nullopt after the message when the simulation is not possible.
std::optional<DriverLoad> prepareDriverLoad(const DriverModelTexts &texts);

} // namespace voxtrel
