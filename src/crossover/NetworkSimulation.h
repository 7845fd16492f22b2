#pragma once
// The sweep of a crossover with its driver as load into an xy channel, and
// the phase-correct sum of the simulated ways.
#include "crossover/FwModel.h"
#include "crossover/LadderNetwork.h"
#include "crossover/MeasurementCombination.h"
#include "diagram/Tdata.h"

#include <vector>

namespace voxtrel {

inline constexpr int kSimulationPoints = 363;
// The generator's resistance for the response output.
inline constexpr float kResponseRg = 0.01f;

// What the simulation keeps beside the channels: the phase of every channel
// point (index-parallel to channels 1..6) and the last impedance curve.
struct SimulationStore {
  SimulationStore();
  std::vector<std::vector<float>> PhaseData; // [channel 0..6][point]
  std::vector<float> impedance;
  int impedanceCount = 0;
};

enum class SimulationOutput { Response, Impedance };
// How the impedance output treats the network: the filter removed but the
// corrections kept ("Z with RC/RLC"), or the driver alone ("Z only driver").
enum class ImpedanceOption { WithCorrection, DriverOnly };

struct SimulationRequest {
  SimulationOutput output = SimulationOutput::Response;
  ImpedanceOption impedanceOption = ImpedanceOption::WithCorrection;
  int channel = 1; // 1..6
  // "Auto" import: when set, the measured response of this measurement-program
  // channel is combined with the simulation after each run (Pw5Messung).
  MeasurementImport autoImport;
  int measurementChannel = 1;
  // Solve every frequency with SolveGauss instead of the tridiagonal solve
  // (the reference of the tests).
  bool referenceSolver = false;
  // "Auto y": fit the y axis to the curves after the run.
  bool autoY = false;
};

struct SimulationOutcome {
  bool done = false;    // false: a check failed (message shown), channel unchanged
  bool splValid = true; // false: the level offset was not a number and 0 was used
};

// The 363 sweep frequencies: 20..101 Hz in 1 Hz, 111..1001 Hz in 10 Hz and
// 1101..20101 Hz in 100 Hz steps.
const std::vector<double> &sweepFrequencies();

// Loads the components of the grid into the ladder by their branch numbers;
// a component whose branch is beyond the ladder is left out with one warning.
bool SetzeSimuDaten(float rg, const tfwtype &grid, LadderNetwork &ladder);

// Simulates the design into the requested channel and redraws it.
SimulationOutcome StartSimu(const CrossoverDesign &design, const SimulationRequest &request, ChannelStore &channels,
                            SimulationStore &store);

// "Auto y": fits the current channel's y axis to the curves and redraws.
void fitYAxis(ChannelStore &channels, bool autoY);

// Adds channels 1..5 with their phases into channel 6.
void AddKomplexAmpl(ChannelStore &channels, SimulationStore &store, bool autoY = false);

// Simulates the design into channel 6 (for its axes), then replaces it by the sum.
SimulationOutcome ZeigeSummenFrequenzganz(const CrossoverDesign &design, SimulationRequest request,
                                          ChannelStore &channels, SimulationStore &store);

} // namespace voxtrel
