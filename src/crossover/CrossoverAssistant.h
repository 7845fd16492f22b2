#pragma once
// The crossover assistant without its window: builds a complete crossover for
// one driver from a template of the driver kind and order, the optional level
// divider and impedance correction, the filter formulas and the editor's
// thresholds, then simulates it.
#include "crossover/CrossoverState.h"
#include "diagram/Tdata.h"

#include <QString>
#include <QStringList>

namespace voxtrel {

enum class ImpedanceCorrection { None = 0, RC = 1, RCAndLCR = 2 };

// The assistant's fields as the user typed them.
struct AssistantRequest {
  int characteristic = Characteristic::Butterworth;
  uint8_t kind = FwKind::HighPass;
  int order = 2;
  QString f1 = QStringLiteral("0");
  QString f2 = QStringLiteral("0"); // upper cut-off, band-pass only
  QString z1;
  QString z2; // band-pass only; empty takes Z1
  ImpedanceCorrection correction = ImpedanceCorrection::None;
  QString re, le, qec, qmc, fmc;
  bool levelDivider = false;
  QString attenuation = QStringLiteral("-4 ");
  bool autoPolarity = true;
  int way = 1;                                        // project way whose crossover is open
  QString inductorResistance = QStringLiteral("100"); // mOhm
  float inductorThreshold = 3.3f;                     // mH
  float capacitorThreshold = 15;                      // µF
  int channel = 1;                                    // chosen diagram channel 1..6
};

enum class AssistantTab { Filter = 0, Correction = 1, Impedance = 2, LevelDivider = 3 };

struct AssistantOutcome {
  bool built = false;
  int showTab = -1; // the tab the window should show after a refused input
  int channel = 0;  // the channel simulated into
  SimulationOutcome simulation;
};

// The entries of the assistant's lists: filter functions (by characteristic
// number), driver kinds (tweeter, woofer, mid-range) and orders 1..4.
const QStringList &characteristicNames();
const QStringList &driverKindNames();
const QStringList &orderNames();
// The kind mask of a driver-kind list position and back.
uint8_t kindAt(int position);
int kindPosition(uint8_t kind);

// Linkwitz-Riley filters exist only with an even order (two Butterworth
// halves). The order that a choice in the function or order list leaves: 2,
// with the message shown, when an odd order meets Linkwitz-Riley; else the
// order unchanged.
int orderAfterFunctionChoice(int characteristic, int order);
int orderAfterOrderChoice(int characteristic, int order);
bool orderAllowed(int characteristic, int order);

// "HP", "TP" or "BP" + order + ".fwv" in the folder.
QString templatePath(const QString &folder, uint8_t kind, int order);

// Builds the crossover into state.design (steps up to the header), leaving
// the design untouched when an input is refused.
AssistantOutcome buildCrossover(const AssistantRequest &request, CrossoverState &state, const QString &templateFolder);

// The channel a new simulation goes to: the chosen one, or the next when the
// chosen one already holds a curve; channel 1 while measurements are imported.
int simulationChannel(const ChannelStore &channels, int chosen, bool autoImport);

// What the assistant's "Schematic" button does: build, then simulate the
// response into the channel that simulationChannel() picks. `simulation`
// carries the editor's other simulation settings (the measurement import).
AssistantOutcome runAssistant(const AssistantRequest &request, CrossoverState &state, const QString &templateFolder,
                              ChannelStore &channels, SimulationRequest simulation = {});

} // namespace voxtrel
