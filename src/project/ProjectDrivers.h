#pragma once
// The drivers of a project come from the driver database, found by their
// designation (column `BEZ`).
#include "drivers/DriverStore.h"
#include "drivers/LspTyp.h"

#include <optional>

namespace voxtrel {

struct ProjectDriver {
  LSPtyp record;   // as the driver database loads it
  float price = 0; // column `Preis1`; 0 when empty or no number
};

// The first stored driver with this designation; nullopt when there is none
// or the store is not open.
std::optional<ProjectDriver> lookUpProjectDriver(DriverStore *store, const QString &designation);

} // namespace voxtrel
