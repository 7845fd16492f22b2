#pragma once
// Enclosure acoustic models: a driver in a closed, vented or passive-radiator
// box, simulated as an acoustic equivalent circuit (impedance analogy: node
// voltage = sound pressure, branch current = volume velocity).
//
// How to use it (one EnclosureSimulator lives as long as its owner and keeps
// its blocks between simulations):
//
//   EnclosureSimulator sim;
//   if (!sim.InitDriverModel(fs, Re, Qms, Qes, SdCm2, VasLitres, XmaxMm, LeMh, powerW, Rg))
//     return;                          // message already shown (e.g. Qes <= 0)
//   if (!sim.InitVentedBox(portDiameterCm, VbLitres, fb, portResonance))
//     return;                          // show the caller's own message
//   sim.SweepLevel(sim.ventedCircuit(VentedProbe::Radiated));
//   const SimuResult &r = sim.result(); // x = Hz, value = dB, phase = degrees
//   for (int i = 1; i < r.count; ++i) ...
//
// - InitDriverModel(fs Hz, Re ohm, Qms, Qes, Sd cm^2, Vas l, Xmax mm, Le mH,
//   P W, Rg ohm): false with a message when the values give no driver (Qes or
//   Qms <= 0, fs/Re/Sd/Vas/P <= 0). Rg 0 means no series resistor.
// - InitClosedBox(Vb l), InitVentedBox(d cm, Vb l, fb Hz, portResonance),
//   InitPassiveBox(fsp Hz, Mmp g, Qmp, Sdp cm^2, Xpmax mm, Vb l): reset the
//   block to its defaults, derive it, false (silently) when it cannot be
//   derived. An optional BoxLosses argument replaces the default QA, QL, QP.
// - closedCircuit(), ventedCircuit(VentedProbe), passiveCircuit(PassiveProbe):
//   the circuit builders; a sweep calls the one it is given once, first.
// - SweepLevel(builder): dB relative to the driver's level at its reference
//   efficiency (0 dB where the response is flat), phase in degrees.
//   SweepExcursion(builder, area m^2): peak excursion in mm at the rated power
//   (area: driver().Sd for the cone, passive().Sp for the radiator).
//   SweepAirSpeed(builder, area m^2): peak air velocity in m/s (area:
//   vented().Ap), returns the largest value.
//   StepResponse(builder): 501 points, 0 to 100 ms, in per cent of the peak.
//   The sweeps use 1181 frequencies from 10 to 1990.5 Hz at indices 1..1181
//   (count 1182); they return false (nothing usable) when the driver model is
//   invalid or the circuit cannot be solved ("General Circuit Error!").
// - driver(), closed(), vented(), passive(): the derived blocks (SPLmax,
//   effective volume, Ap, Sp ...); result(): the last curve.
#include "enclosure/ChainSolver.h"
#include "enclosure/CircuitSolver.h"
#include "enclosure/CircuitTable.h"
#include "enclosure/DriverModel.h"
#include "enclosure/LspGehClosed.h"
#include "enclosure/LspGehPassiv.h"
#include "enclosure/LspGehVented.h"
#include "enclosure/SimuResult.h"

#include <complex>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voxtrel {

class StepResponseWorkspace;

// Shows "General Circuit Error!": a circuit table the models cannot solve.
void showCircuitError();

class EnclosureSimulator {
public:
  EnclosureSimulator();
  ~EnclosureSimulator();
  EnclosureSimulator(const EnclosureSimulator &) = delete;
  EnclosureSimulator &operator=(const EnclosureSimulator &) = delete;

  bool InitDriverModel(float fs, float Re, float Qms, float Qes, float Sd, float Vas, float Xmax, float Le, float P,
                       float Rg);
  bool InitClosedBox(float Vb, BoxLosses losses = kClosedBoxLosses);
  bool InitVentedBox(float d, float Vb, float fb, bool portResonance, BoxLosses losses = kVentedBoxLosses);
  bool InitPassiveBox(float fsp, float Mmp, float Qmp, float Sdp, float Xpmax, float Vb,
                      BoxLosses losses = kPassiveBoxLosses);

  CircuitBuilder closedCircuit() const;
  CircuitBuilder ventedCircuit(VentedProbe probe) const;
  CircuitBuilder passiveCircuit(PassiveProbe probe) const;

  // Solves the circuit table at its current frequency: false on success;
  // a failure shows "General Circuit Error!".
  bool SolveCircuit();

  // Sweeps solve with the fast chain solver and hand the frequencies it
  // cannot take to the general CircuitSolver. With this switched on, the
  // general solver solves every frequency (the reference of the tests).
  void useReferenceSolver(bool on) { referenceOnly_ = on; }

  bool SweepLevel(const CircuitBuilder &builder);
  bool SweepExcursion(const CircuitBuilder &builder, double area);
  std::optional<double> SweepAirSpeed(const CircuitBuilder &builder, double area);
  bool StepResponse(const CircuitBuilder &builder);

  const DriverModel &driver() const { return driver_; }
  const ClosedBoxModel &closed() const { return closed_; }
  const VentedBoxModel &vented() const { return vented_; }
  const PassiveBoxModel &passive() const { return passive_; }
  const SimuResult &result() const { return result_; }
  CircuitTable &circuit() { return circuit_; }

private:
  // Runs `builder` and solves the circuit at each frequency into the output
  // arrays. Returns how many frequencies were solved: all, or those before
  // the first one without a solution (its message shown); -1 when the
  // circuit is refused as a whole.
  int solveAt(const CircuitBuilder &builder, std::span<const double> frequencies);
  // The grid sweep: solves it, hands the solved points to `write(count)`
  // (results at indices 1..count), and sets the point count when all were solved.
  template <typename Write> bool sweep(const CircuitBuilder &builder, Write write);

  DriverModel driver_;
  ClosedBoxModel closed_;
  VentedBoxModel vented_;
  PassiveBoxModel passive_;
  CircuitTable circuit_;
  CircuitSolver solver_;
  ChainSolver chain_;
  bool referenceOnly_ = false;
  std::vector<double> outputRe_, outputIm_; // the circuit's output per frequency
  std::vector<std::uint8_t> needsReference_;
  SimuResult result_;
  std::unique_ptr<StepResponseWorkspace> stepWork_;
};

} // namespace voxtrel
