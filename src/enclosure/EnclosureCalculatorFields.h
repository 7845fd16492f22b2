#pragma once
// The calculator's user-visible state as plain texts and switches: the window
// copies its controls into this record before an action and shows it again
// afterwards; the formulas and the command line work on it directly.
#include "drivers/LspTyp.h"
#include "enclosure/CalcTsCheck.h"
#include "enclosure/CalculatorSettings.h"

#include <QString>

namespace voxtrel {

enum class EnclosurePage { Sealed = 0, Vented = 1, Radiator = 2, TransmissionLine = 3 };
enum class ClosedBasis { QTotal, NetVolume, Resonance };
enum class PortShape { Round, Square, Area };

struct CalculatorFields {
  EnclosurePage page = EnclosurePage::Sealed;

  QString driverName;
  TsTexts ts; // indexed by TsField
  TsMarks tsMarks{};
  TsTexts tsNotes; // values no driver has, noted beside their fields
  QString maxSpl;  // filled by the simulation

  // Sealed
  ClosedBasis basis = ClosedBasis::QTotal;
  QString qTotal = QStringLiteral("0,707");
  bool dampingActive = true;
  QString dampingPercent = QStringLiteral("20");
  QString closedVolume; // with damping
  QString netVolume;
  QString resonance;

  // Vented
  PortShape shape = PortShape::Round;
  QString portDiameter = QStringLiteral("10");
  QString portHeight = QStringLiteral("10");
  QString portWidth = QStringLiteral("10");
  QString portArea;
  bool inputVolume = false;
  QString ventedVolume;
  QString portLength; // with "cm"
  QString lowCutoff;  // f3
  QString ripple = QStringLiteral("0dB");
  QString tuning; // fb
  bool portResonance = false;

  // Passive radiator
  QString radiatorName;
  QString fsp, mmp, qmp, sdp, xpmax;
  QString radiatorVolume;
  int volumeStep = 0; // litres between the six runs; 0 = one run

  // Transmission line
  QString lineFs;
  QString outsideWidth;
  QString rf = QStringLiteral("0,8");
  QString vf = QStringLiteral("0,15");
  QString driverWidth;                      // mm
  QString thickness = QStringLiteral("19"); // mm
  QString exitAreaText, behindAreaText, behindDepthText, exitDepthText, minDepthText, lineLengthText;

  // Qts adjustment through a series resistor
  bool qtsAdjustActive = false;
  QString rg = QStringLiteral("1");
  QString qtsNote1, qtsNote2; // printed with the report

  // Simulation
  int mode = 0;          // index in the page's mode list
  int outputChannel = 1; // 1..6
  bool autoImport = false;
  int importChannel = 1;
  bool yAuto = true;
};

} // namespace voxtrel

namespace voxtrel {

// The T-S check on the fields: stores the readable values into the record
// and the marks into the fields.
TsCheck checkTsFields(CalculatorFields &fields, THSTyp &ths);

// The T-S check before the driver model is formed: shows `blockedMessage`
// when a value blocks every calculation, and its own message when Qes or
// Qms is not above 0. True when the model can be formed.
bool checkTsForModel(CalculatorFields &fields, THSTyp &ths, const QString &blockedMessage);

// The section "Volumenberechnung": the fields start from it and go back into
// it. RF and VF go back only while they are numbers.
void fieldsFromSettings(const CalculatorSettings &settings, CalculatorFields &fields);
void settingsFromFields(const CalculatorFields &fields, CalculatorSettings &settings);

// The radiator page's fields from a passive radiator's record.
void takeRadiatorFields(CalculatorFields &fields, const LSPtyp &radiator);

} // namespace voxtrel
