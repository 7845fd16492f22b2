#pragma once
// Taking the current driver's values from its parameter sheet into the
// crossover: the driver model of the simulation ("from DB") and the
// assistant's impedance-correction fields (`LadeTHS`).
#include "crossover/CrossoverAssistant.h"
#include "drivers/DriverSheet.h"

#include <QString>

namespace voxtrel {

// "from DB" (`CopyTSData`): driver name, level offset (SPL), R (Z), Re,
// Zres, Qms and fres from the sheet; the impedance of table rows 2 and 3
// from Le, shaped by the driver type (woofers and mid-ranges rise less than
// Le alone). A measurement file named in the driver record (".frd" or
// ".zma") becomes the measured model's file, with its partner beside it
// when one exists. Returns the driver name as the panel's label shows it
// (18 characters).
QString CopyTSData(const DriverSheet &sheet, DriverModelTexts &model, TFWBasis &basis);

// Switching the driver model to "Z" fills empty table cells with defaults.
void fillImpedanceTableDefaults(DriverModelTexts &model);
// A new Re moves the first table row's impedance to Re / 3.
void applyReToImpedanceTable(DriverModelTexts &model);

// The assistant's fields of the impedance correction.
struct CorrectionFields {
  QString caption; // "Lin. impedance curve: <driver>"
  QString re, le, qec, qmc, fmc;
};

// `LadeTHS`: Re and Le from the sheet; with free-air values also Qec (Qes),
// Qmc (Qms) and fmc (fs), else those three emptied. For the series-resonance
// correction the user is told what the values mean.
CorrectionFields LadeTHS(const DriverSheet &sheet, bool freeAir, ImpedanceCorrection correction);

// "Transfer done :" + driver name, after "Read driver values".
QString driverValuesTransferred(const DriverSheet &sheet);

} // namespace voxtrel
