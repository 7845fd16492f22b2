#pragma once
// The driver as the enclosure models see it: Thiele-Small inputs converted to
// SI units, the values derived from them, and the driver's part of every
// equivalent circuit (generator, voice coil and moving system, carried into
// the acoustic domain through the motor).
#include "enclosure/CircuitTable.h"

#include <array>

namespace voxtrel {

struct DriverModel {
  // Inputs. InitDriverModel converts them in place to Hz, ohm, m^2, m^3, m, H, W.
  float fs = 0, Re = 0, Qms = 0, Qes = 0, Sd = 0, Vas = 0, Xmax = 0, Le = 0, P = 0, Rg = 0;

  double Cms = 0, Mms = 0;          // suspension compliance m/N, moving mass kg
  double Bl = 0;                    // force factor T*m
  double eta0 = 0;                  // reference efficiency
  double SPL1W = 0;                 // dB at 1 m for 1 W, lowered by the loss in Rg
  double SPLmax = 0;                // dB at 1 m at the rated power P
  double Mas = 0, Cas = 0, Ras = 0; // moving system referred to the cone area
  double RgA = 0;                   // the source element: Rg as an acoustic resistance
  double DriveScale = 0;            // circuit output -> volume velocity (m^3/s) at power P

  // The fixed generator chain (inductors, resistors, capacitors) that keeps
  // the circuit's topology the same for every driver, and its element values
  // 1 to 10 in acoustic units (index 0 unused).
  double L1 = 0, L2 = 0, L3 = 0, R1 = 0, R2 = 0, R3 = 0, C1 = 0, C2 = 0;
  std::array<double, 11> chain{};

  bool valid = false; // false until an InitDriverModel succeeded
};

// Sets `model` from T-S data given as fs Hz, Re ohm, Qms, Qes, Sd cm^2,
// Vas litres, Xmax mm, Le mH, P W, Rg ohm (0 means no series resistor).
// Returns false, with a message to the user, when the values cannot form a
// driver model (Qes or Qms not above 0, or fs, Re, Sd, Vas, P not above 0);
// the model is then marked invalid and no sweep runs on it.
bool InitDriverModel(DriverModel &model, float fs, float Re, float Qms, float Qes, float Sd, float Vas, float Xmax,
                     float Le, float P, float Rg);

// Elements 1 to 13 and nodes 1 to 7 of every enclosure circuit; node 7
// carries the pressure behind the cone.
void AddDriverSection(const DriverModel &model, CircuitTable &table);

// Elements `index` to `index + 2`: the controlled source that copies the
// sensed volume velocity into `outputNode`, the source (nodes 0-1) and the
// 1 ohm probe at `outputNode`. Sets the node count and the source index.
void AddSourceAndProbe(const DriverModel &model, CircuitTable &table, int index, int senseHigh, int senseLow, double g,
                       int outputNode);

} // namespace voxtrel
