/*
 * Carries out element edits on the model, using the size questions and position checks of the
 * element input code. A new element is placed first and its sizes are asked afterwards. A snapshot
 * of the model is kept to undo a refused limiter.
 */
#include "construction/ElementEditing.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <cmath>

namespace voxtrel {
namespace {

// A coordinate outside 0..highest, or NaN, falls back to the middle: x 25 on a 20 cm wide box
// gives 10.
float within(float value, float highest) { return value >= 0 && value <= highest ? value : highest / 2; }

} // namespace

std::optional<int> NeuesElement(ConstructionModel &model, uint8_t typ, QPointF at, const EditContext &context) {
  const std::optional<int> slot = model.firstEmptySlot();
  if (!slot) {
    reportAllSlotsUsed();
    return std::nullopt;
  }
  ElementTyp e = defaultElement(typ);
  e.X = within(float(at.x()), model.box.Breite);
  e.Y = within(float(at.y()), model.box.Hoehe);
  e.Front = context.rear ? kRearPanel : kFrontPanel;
  // The snapshot covers everything EingabeElementdaten may write, so a refused limiter leaves no
  // trace.
  const ConstructionModel before = model;
  model.setElement(*slot, e);
  const bool sized = EingabeElementdaten(model, *slot, true, context);
  // A limiter's thickness comes with its material, so its place is checked
  // once the sizes are known.
  if (sized && typ == GehType::VolumeLimiter) {
    if (const QString problem = positionProblem(model, *slot, e.X, e.Y); !problem.isEmpty()) {
      ShowErrorBox(problem);
      model = before;
      return std::nullopt;
    }
  }
  model.currentSlot = *slot;
  model.changed = true;
  // If the user declines the deletion, the unsized element stays and its slot is still returned.
  if (!sized && deleteElement(model, *slot))
    return std::nullopt;
  return slot;
}

void reportAllSlotsUsed() {
  ShowErrorBox(LookupText(QStringLiteral("All 50 element places are used. Delete an element first."), 7515));
}

bool deleteElement(ConstructionModel &model, int slot) {
  const QString question = LookupText(QStringLiteral("Delete object <"), 1471) +
                           elementTypeName(model.element(slot).Typ) + QStringLiteral("> ?");
  if (askQuestion(question, Buttons::YesNo) != Answer::Yes)
    return false;
  model.clearElement(slot);
  model.changed = true;
  return true;
}

void centerElements(ConstructionModel &model) {
  // Empty slots up to highestSlot get the new X too.
  for (int slot = 1; slot <= model.highestSlot; ++slot)
    model.element(slot).X = model.box.Breite / 2;
  model.changed = true;
}

void toggleFrontRear(ConstructionModel &model, int slot) {
  ElementTyp &e = model.element(slot);
  if (e.isEmpty())
    return;
  e.Front = e.onRear() ? kFrontPanel : kRearPanel;
  model.changed = true;
}

bool dragElement(ConstructionModel &model, int slot, QPointF to) {
  ElementTyp &e = model.element(slot);
  const float x = float(to.x()), y = float(to.y());
  if (e.isEmpty() || !positionProblem(model, slot, x, y).isEmpty())
    return false;
  const float half = halfHeightOnPanel(e);
  // This keeps a driver's front within the outer height. Example: a round tweeter with front Ø 9
  // on a 100 cm box may sit from y 4.5 to 95.5.
  if (y - half < 0 || y + half > model.box.Hoehe)
    return false;
  e.X = x;
  e.Y = y;
  model.changed = true;
  return true;
}

int elementNear(const ConstructionModel &model, QPointF at, float tolerance, bool rear) {
  for (int slot = 1; slot <= model.highestSlot; ++slot) {
    const ElementTyp &e = model.element(slot);
    // The hit area is a square, and the lowest slot wins where several hit areas overlap.
    if (shownOnPanel(e, rear) && std::fabs(e.X - at.x()) <= tolerance && std::fabs(e.Y - at.y()) <= tolerance)
      return slot;
  }
  return 0;
}

void selectElement(ConstructionModel &model, int slot) {
  for (int s = 1; s <= kElementSlots; ++s)
    model.element(s).selected = s == slot;
  // Slot 0 clears every mark but keeps the current slot.
  if (slot > 0)
    model.currentSlot = slot;
}

} // namespace voxtrel
