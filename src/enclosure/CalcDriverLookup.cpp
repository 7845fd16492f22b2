/*
 * Builds a StoredDriver from a table row: the record is loaded with the KORBFORM basket-shape
 * index, and the row also decides whether excursion is linear.
 */
#include "enclosure/CalcDriverLookup.h"

#include "drivers/DriverRecord.h"
#include "drivers/DriverTypes.h"

namespace voxtrel {

StoredDriver storedDriver(const DriverColumns &row) {
  StoredDriver found;
  loadDriverRecord(found.record, row, basketShapeIndex(columnValue(row, "KORBFORM").toString()));
  found.linearExcursion = excursionIsLinear(row);
  return found;
}

} // namespace voxtrel
