#pragma once
// The enclosure calculator without its window: the fields, the working
// driver record, the acoustic models and the actions that tie them together.
#include "crossover/MeasurementCombination.h"
#include "diagram/Tdata.h"
#include "drivers/LspTyp.h"
#include "enclosure/CalculatorSettings.h"
#include "enclosure/EnclosureCalculatorFields.h"
#include "enclosure/LspGehBasic.h"

#include <functional>

namespace voxtrel {

class EnclosureCalculator {
public:
  EnclosureCalculator(LSPtyp &working, ChannelStore &channels, const CalculatorSettings &settings);

  CalculatorFields fields;

  // Fetches a channel of the measurement program; set by whoever has the
  // link. Unset: "Auto" import does nothing.
  MeasurementImport fetchMeasurement;

  // Copies the working record's T-S values and driver width into the fields.
  void showWorkingDriver();

  // The calculation of the current page; the first three pages simulate on
  // success. False after a message.
  bool CalcGeh();
  bool CalcGeschlossen();
  bool CalcBassreflex();
  bool CalcPassiv();
  bool CalcTransmission();
  bool GehSimulation(const QString &radiatorVolume = {}, int channel = 0);

  // "Import": the chosen channel of the measurement program into the output
  // channel. False, with a message, when nothing usable arrived.
  bool importChannel();

  // "2 driver parallel": halves Vas and Re of the working record.
  void twoDriversParallel();

  // The Qts adjustment switch; returns the state it ends in.
  bool setQtsAdjustment(bool on);
  // A new Re typed: stored, and the adjustment repeated while it is on.
  void reChanged();

  // Net volume of the last closed calculation (0 before the first).
  float lastClosedNetVolume() const { return lastClosedNetVolume_; }

  LSPtyp &working() { return working_; }
  EnclosureSimulator &simulator() { return simulator_; }

private:
  LSPtyp &working_;
  ChannelStore &channels_;
  const CalculatorSettings &settings_;
  EnclosureSimulator simulator_;
  float lastClosedNetVolume_ = 0;
};

} // namespace voxtrel
