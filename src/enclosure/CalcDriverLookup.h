#pragma once
// The calculator's "Reload T-S": a driver of the store by its name.
#include "drivers/DriverStore.h"
#include "drivers/LspTyp.h"

#include <optional>

namespace voxtrel {

struct StoredDriver {
  LSPtyp record;
  bool linearExcursion = true; // false: Xmax holds the maximum excursion
};

// The first stored driver named `name` (column BEZ), loaded as the driver
// database loads its current record; nullopt when there is none.
std::optional<StoredDriver> findStoredDriver(DriverStore &store, const QString &name);

} // namespace voxtrel
