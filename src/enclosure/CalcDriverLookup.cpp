#include "enclosure/CalcDriverLookup.h"

#include "drivers/DriverRecord.h"
#include "drivers/DriverTypes.h"

namespace voxtrel {

std::optional<StoredDriver> findStoredDriver(DriverStore &store, const QString &name) {
  if (!store.isOpen() || name.isEmpty())
    return std::nullopt;
  const std::optional<std::vector<qint64>> ids = store.idsWhere(QStringLiteral("BEZ"), name);
  if (!ids || ids->empty())
    return std::nullopt;
  const std::optional<DriverColumns> row = store.record(ids->front());
  if (!row)
    return std::nullopt;
  StoredDriver found;
  loadDriverRecord(found.record, *row, basketShapeIndex(columnValue(*row, "KORBFORM").toString()));
  found.linearExcursion = excursionIsLinear(*row);
  return found;
}

} // namespace voxtrel
