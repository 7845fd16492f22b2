#pragma once
// Filling the shared driver record (LSPtyp) from a stored driver.
#include "drivers/LspTyp.h"
#include "drivers/SpeakerTable.h"

namespace voxtrel {

// Loads type, name, the stored Thiele-Small values, the dimension texts and
// the basket shape index. SPL, Nref, BL, the enclosure part and the texts
// other than the name keep their previous values. An empty or missing column
// gives 0 ("0" for dimension texts).
void loadDriverRecord(LSPtyp &record, const DriverColumns &row, int shapeIndex);

// True when the record's excursion is the linear one (column XMS above 0);
// otherwise Xmax holds the maximum excursion.
bool excursionIsLinear(const DriverColumns &row);

} // namespace voxtrel
