#pragma once
// The vented box: volume, tuning, low cut-off, ripple and port length from
// the driver's Thiele-Small data and the port's cross-section.
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"

namespace voxtrel {

// Length (cm) of a port of area A (cm²) that tunes V (litres) to fb (Hz),
// with the end correction √A subtracted.
double ventedPortLength(double areaCm2, double volumeLitres, double fb);

// Pass-band ripple (dB) of a box of V litres that is not the aligned volume;
// −200 when the formula has no real value.
double ventedRipple(double qts, double vas, double volumeLitres);

// Fills the results and the record's enclosure summary; on refused input it
// shows the message and returns false with results and summary as they were.
bool CalcBassreflex(CalculatorFields &fields, LSPtyp &driver);

} // namespace voxtrel
