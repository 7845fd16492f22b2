#pragma once
// Editing the elements of the construction: new, delete, centre, front/rear,
// dragging and the selection under the mouse. Every change marks the model
// changed.
#include "construction/ElementInput.h"

#include <QPointF>

#include <optional>

namespace voxtrel {

// Takes the first empty slot for a new element of the type with its default
// sizes, asks its sizes (EingabeElementdaten) and places it at `at` (cm from
// the panel's outer top-left corner; W/2 or H/2 where `at` lies beyond the
// box) on the panel shown. When the questions are cancelled or end without a
// size A above 0 the element is offered for deletion. A limiter that would overlap another is
// refused. With all 50 slots used nothing changes and the user is told.
// Returns the slot, or nullopt when nothing was added.
std::optional<int> NeuesElement(ConstructionModel &model, uint8_t typ, QPointF at, const EditContext &context);

// Tells the user that all 50 slots are used.
void reportAllSlotsUsed();

// Asks "Delete object <name> ?"; on yes the slot becomes empty.
bool deleteElement(ConstructionModel &model, int slot);

// "Center": every element gets X = half the outer width.
void centerElements(ConstructionModel &model);

// "F-R": moves the element between front and rear panel.
void toggleFrontRear(ConstructionModel &model, int slot);

// Dragging: moves the element to (x, y) when its front height stays on the
// panel (a limiter: when it stays in the box clear of the others); false when
// it does not move.
bool dragElement(ConstructionModel &model, int slot, QPointF to);

// The first element shown whose reference point lies within `tolerance` cm of
// `at` in x and in y; 0 when none.
int elementNear(const ConstructionModel &model, QPointF at, float tolerance, bool rear);

// Marks the element under the mouse (0: none) and makes it the current one.
void selectElement(ConstructionModel &model, int slot);

} // namespace voxtrel
