#pragma once
// The transmission line: a folded quarter-wave line behind the driver whose
// cross-section tapers from 1.5·Sd behind the driver to Sd at the exit.
#include "enclosure/EnclosureCalculatorFields.h"

namespace voxtrel {

// Outside width of the box (cm): driver width plus a margin of a fifth of the
// panel thickness. Writes the field; false after a message.
bool transmissionAutoWidth(CalculatorFields &fields);

// Line length (m) = C·RF/(4·fs) − VF, with C = 343 m/s when 0 is given.
double transmissionLineLength(int speedOfSound, double rf, double fs, double vf);

// Fills the result texts; on refused input shows the message and returns
// false with the results as they were.
bool CalcTransmission(CalculatorFields &fields, int speedOfSound);

} // namespace voxtrel
