// Enclosure files (.geh).
#include "FuzzSupport.h"
#include "construction/GehFile.h"

#include <cmath>

using namespace voxtrel;

namespace {

// True only for a finite value inside the closed range, so NaN and both infinities are rejected
// before the comparisons.
bool within(float value, float lowest, float highest) {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::installSilentPrompter();
  ConstructionModel model;
  // A height other than the default marks the model, so a refused read that reset or changed the
  // box would fail the equality check below.
  model.box.Hoehe = 77;
  const ConstructionModel before = model;
  if (readGehBytes(fuzz::bytesOf(data, size), model) != GehReadResult::Read) {
    // Relies on ConstructionModel comparing by value: every field of a refused file's target must
    // stay as it was.
    fuzz::require(model == before, "a refused file leaves the model alone");
    return 0;
  }
  const GehBox &box = model.box;
  fuzz::require(within(box.Hoehe, 1, kMaxBoxSizeCm) && within(box.Breite, 1, kMaxBoxSizeCm) &&
                    within(box.Tiefe, 1, kMaxBoxSizeCm) && within(box.Holz, 0, kMaxPanelThicknessCm),
                "box sizes within their limits");
  fuzz::require(box.Faktor >= 1 && box.Faktor <= 100, "a usable drawing scale");
  fuzz::require(model.highestSlot >= 0 && model.highestSlot <= kElementSlots, "at most 50 elements");
  for (int slot = 1; slot <= kElementSlots; ++slot) {
    const ElementTyp &e = model.element(slot);
    // Slots from 1 up to highestSlot must be filled and all later ones empty; for example,
    // highestSlot 3 means slots 1 to 3 hold elements and slot 4 onward are empty.
    fuzz::require(e.isEmpty() == (slot > model.highestSlot), "elements fill the slots from 1 without a gap");
    for (const float value : {e.A, e.B, e.C, e.D, e.E})
      fuzz::require(within(value, 0, kMaxElementValue), "element sizes within their limits");
    // Positions may be negative down to the negated limit, while sizes start at 0.
    fuzz::require(within(e.X, -kMaxElementValue, kMaxElementValue) && within(e.Y, -kMaxElementValue, kMaxElementValue),
                  "element positions within their limits");
  }
  // What was read is written and read back the same.
  ConstructionModel again;
  // The accepted model is written with gehFileBytes and read into a fresh model, which must be
  // accepted in turn.
  fuzz::require(readGehBytes(gehFileBytes(model), again) == GehReadResult::Read, "a written file reads back");
  // The box fields and the slot count are compared one by one rather than the whole model with ==.
  fuzz::require(again.box.Hoehe == box.Hoehe && again.box.Breite == box.Breite && again.box.Tiefe == box.Tiefe &&
                    again.box.Holz == box.Holz && again.box.Faktor == box.Faktor &&
                    again.highestSlot == model.highestSlot,
                "the box reads back the same");
  // Only the occupied slots are compared, each field by field.
  for (int slot = 1; slot <= model.highestSlot; ++slot) {
    const ElementTyp &a = model.element(slot), &b = again.element(slot);
    fuzz::require(a.Typ == b.Typ && a.Front == b.Front && a.X == b.X && a.Y == b.Y && a.A == b.A && a.B == b.B &&
                      a.C == b.C && a.D == b.D && a.E == b.E,
                  "every element reads back the same");
  }
  return 0;
}
