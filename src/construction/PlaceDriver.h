#pragma once
// Placing a driver of the driver database or of the project into the box.
#include "construction/ConstructionModel.h"
#include "drivers/LspTyp.h"

namespace voxtrel {

// The element type for a driver's basket: a round tweeter is a "Tweeter
// round", a rectangular tweeter with a round cut-out a "Tweeter square", a
// rectangular basket with a rectangular cut-out a "Tweeter square2", any other
// driver a "Cone round".
uint8_t elementTypeForDriver(const WandlerParTyp &driver);

enum class PlaceDriverResult { Placed, NoDriver, NoSlot, BadSize };

// Puts the driver into the first empty slot with its mounting sizes (mm in
// the record, cm in the element), centred in the width and below the drivers
// of lower slots, on the panel shown; its name becomes the element's
// material. A driver wider than the box is placed after a warning.
// NoDriver (no name or "?"): the user is told to pick one first, in the
// project's list when `requestIndex` is not 0, else in the driver database.
PlaceDriverResult PlaceDriver(ConstructionModel &model, const LSPtyp &driver, int requestIndex, bool rear);

} // namespace voxtrel
