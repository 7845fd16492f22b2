#pragma once
// The line that sums up a crossover above its schematic; the diagram shows
// it as its title.
#include "crossover/FwModel.h"

#include <QString>

namespace voxtrel {

// "[characteristic, ]f1=...Hz Z1=...Ohm [, f2=...Hz, Z2=...Ohm ] Vu:...dB,
// SPL=...dB, Lsp: name"; empty while no cut-off frequency is set.
QString infoLine(const CrossoverDesign &design);

// A design without a driver name ("" or "?") takes the current driver's.
void takeDriverNameWhenMissing(TFWBasis &basis, const QString &currentDriverName);

} // namespace voxtrel
