/*
 * Finds a driver in the driver store by its designation and returns the loaded record together
 * with its price.
 */
#include "project/ProjectDrivers.h"

#include "base/NumberText.h"
#include "drivers/DriverRecord.h"
#include "drivers/DriverTypes.h"

namespace voxtrel {

std::optional<ProjectDriver> lookUpProjectDriver(DriverStore *store, const QString &designation) {
  if (!store || !store->isOpen() || designation.isEmpty())
    return std::nullopt;
  // Several records may share a designation, and only the first id returned is used.
  const std::optional<std::vector<qint64>> ids = store->idsWhere(QStringLiteral("BEZ"), designation);
  if (!ids || ids->empty())
    return std::nullopt;
  const std::optional<DriverColumns> row = store->record(ids->front());
  if (!row)
    return std::nullopt;
  ProjectDriver driver;
  loadDriverRecord(driver.record, *row, basketShapeIndex(columnValue(*row, "KORBFORM").toString()));
  const QVariant price = columnValue(*row, "Preis1");
  bool numeric = false;
  const double value = price.toDouble(&numeric);
  // The price column may hold a number or text. A numeric variant is taken directly, text goes
  // through parseNumberText, and anything unreadable becomes 0.
  driver.price = numeric ? static_cast<float>(value) : parseNumberText(price.toString()).value_or(0.0f);
  return driver;
}

} // namespace voxtrel
