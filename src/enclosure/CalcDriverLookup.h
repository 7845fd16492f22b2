#pragma once
// The calculator's "Reload T-S": a stored driver record as the calculator
// takes it over.
#include "drivers/LspTyp.h"
#include "drivers/SpeakerTable.h"

namespace voxtrel {

struct StoredDriver {
  LSPtyp record;
  bool linearExcursion = true; // false: Xmax holds the maximum excursion
};

// A record of the table `speaker`, loaded as the driver database loads its
// current record.
StoredDriver storedDriver(const DriverColumns &row);

} // namespace voxtrel
