/*
 * Computes net chamber volumes in litres from the box's inner sizes and its volume-limiter
 * elements. Each chamber is a pair of bounds (panels or limiters) built by makeChamber. Its litres
 * are the distance between the bounds' inner faces times the inner width and depth, less the solid
 * space of the midrange sub-enclosures lying inside it. chamberAt picks the pair for one height,
 * chambers lists every pair from top to bottom, and CalcVolumen adds the user message.
 */
#include "construction/NetVolume.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

// chamberAt and chambers return nothing when this fails, so a zero or negative inner size never
// yields a volume.
bool innerSizesPositive(const ConstructionModel &model) {
  return model.innerWidth() > 0 && model.innerHeight() > 0 && model.innerDepth() > 0;
}

// The top and bottom panels count as bounds of twice the panel thickness
// centred on the outer edges, so that the chamber ends at their inner faces.
ChamberBound topPanel(const ConstructionModel &model) { return {0, 0, 2 * model.box.Holz}; }
ChamberBound bottomPanel(const ConstructionModel &model) { return {0, model.box.Hoehe, 2 * model.box.Holz}; }

ChamberBound limiterBound(const ConstructionModel &model, int slot) {
  const ElementTyp &e = model.element(slot);
  return {slot, e.Y, e.A};
}

float chamberLitres(const ConstructionModel &model, const ChamberBound &above, const ChamberBound &below) {
  // The height runs between the bounds' inner faces. Example: Hoehe 100 cm, Holz 2 cm and no
  // limiters give |(100 - 2) - (0 + 2)| = 96 cm; with an inner 30 x 20 cm that is 57.6 litres.
  const float height = std::fabs(below.position - below.thickness / 2 - (above.position + above.thickness / 2));
  float litres = height * model.innerWidth() * model.innerDepth() / 1000;
  for (int slot = 1; slot <= model.highestSlot; ++slot) {
    const ElementTyp &e = model.element(slot);
    // A sub-enclosure counts against a chamber only when its Y lies strictly between the two
    // bounds' centre planes.
    if (e.Typ == GehType::MidrangeVolume && e.Y > above.position && e.Y < below.position)
      litres -= midrangeSolidLitres(e);
  }
  return litres;
}

Chamber makeChamber(const ConstructionModel &model, const ChamberBound &above, const ChamberBound &below) {
  Chamber chamber;
  chamber.above = above;
  chamber.below = below;
  chamber.litres = chamberLitres(model, above, below);
  return chamber;
}

} // namespace

float midrangeSolidLitres(const ElementTyp &element) {
  const float a = element.A, c = midrangeDepth(element), wall = element.D;
  // The outer cross-section (A + 2D) squared is multiplied by depth C plus the rear wall. Example:
  // A 10, D 1, C 20 cm gives 12 x 12 x 21 / 1000 = 3.024 litres.
  return (a + 2 * wall) * (a + 2 * wall) * (c + wall) / 1000;
}

std::optional<Chamber> chamberAt(const ConstructionModel &model, float ycm) {
  if (!innerSizesPositive(model))
    return std::nullopt;
  ChamberBound above = topPanel(model), below = bottomPanel(model);
  bool foundAbove = false, foundBelow = false;
  for (int slot = 1; slot <= model.highestSlot; ++slot) {
    const ElementTyp &e = model.element(slot);
    if (e.Typ != GehType::VolumeLimiter)
      continue;
    // Every slot is scanned and the nearest qualifying limiter wins on each side, so slot order
    // does not affect the result.
    if (e.Y <= ycm && (!foundAbove || e.Y > above.position)) {
      above = limiterBound(model, slot);
      foundAbove = true;
    }
    if (e.Y >= ycm && (!foundBelow || e.Y < below.position)) {
      below = limiterBound(model, slot);
      foundBelow = true;
    }
  }
  return makeChamber(model, above, below);
}

std::vector<Chamber> chambers(const ConstructionModel &model) {
  std::vector<Chamber> result;
  if (!innerSizesPositive(model))
    return result;
  std::vector<ChamberBound> bounds{topPanel(model)};
  for (int slot = 1; slot <= model.highestSlot; ++slot)
    if (model.element(slot).Typ == GehType::VolumeLimiter)
      bounds.push_back(limiterBound(model, slot));
  // Sorting starts after the top panel so that it stays first, and stable_sort keeps slot order
  // for limiters at equal Y. The bottom panel is appended afterwards, so n limiters give n + 1
  // chambers.
  std::stable_sort(bounds.begin() + 1, bounds.end(),
                   [](const ChamberBound &a, const ChamberBound &b) { return a.position < b.position; });
  bounds.push_back(bottomPanel(model));
  for (size_t i = 0; i + 1 < bounds.size(); ++i)
    result.push_back(makeChamber(model, bounds[i], bounds[i + 1]));
  return result;
}

float CalcVolumen(const ConstructionModel &model, float ycm) {
  const std::optional<Chamber> chamber = chamberAt(model, ycm);
  if (!chamber) {
    // The dialog is shown only here, so direct callers of chamberAt get no message.
    ShowErrorBox(LookupText(QStringLiteral("Size W,H or D <0!"), 7500));
    return 0;
  }
  return chamber->litres;
}

} // namespace voxtrel
