/*
 * Turns a driver record into a box element. elementTypeForDriver picks the type from the basket
 * form. PlaceDriver checks the name, takes the first free slot, converts the five mounting sizes,
 * positions the element and makes it current.
 */
#include "construction/PlaceDriver.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "construction/ElementEditing.h"

#include <cmath>

namespace voxtrel {

uint8_t elementTypeForDriver(const WandlerParTyp &driver) {
  const bool tweeter = driver.Typ.startsWith(QLatin1String("TW"), Qt::CaseInsensitive);
  // Form 3 is tested without the tweeter check, so any driver of form 3 becomes TweeterSquare2. A
  // non-tweeter of form 0 or 1 falls through to ConeRound.
  if (tweeter && driver.Form == 0)
    return GehType::TweeterRound;
  if (tweeter && driver.Form == 1)
    return GehType::TweeterSquare;
  if (driver.Form == 3)
    return GehType::TweeterSquare2;
  return GehType::ConeRound;
}

PlaceDriverResult PlaceDriver(ConstructionModel &model, const LSPtyp &driver, int requestIndex, bool rear) {
  const QString name = driver.LSPBezeichnung.trimmed();
  if (name.isEmpty() || name == QLatin1String("?")) {
    ShowErrorBox(
        requestIndex != 0
            ? LookupText(QStringLiteral("Open first a project or select a driver from project driver list"), 1500)
            : LookupText(QStringLiteral("Select first a driver in driver database"), 1456));
    return PlaceDriverResult::NoDriver;
  }
  const std::optional<int> slot = model.firstEmptySlot();
  if (!slot) {
    reportAllSlotsUsed();
    return PlaceDriverResult::NoSlot;
  }
  ElementTyp e;
  const WandlerParTyp &w = driver.Wandler;
  // Each mounting text is paired with its element field so that one loop parses all of them. The
  // first bad value returns BadSize before the model is touched.
  const std::pair<const QString *, float *> sizes[] = {
      {&w.A, &e.A}, {&w.B, &e.B}, {&w.C, &e.C}, {&w.D, &e.D}, {&w.E, &e.E}};
  for (const auto &[millimetres, target] : sizes) {
    const std::optional<float> value = parseNumberText(millimetres->trimmed());
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 100000) {
      ShowErrorBox(LookupText(QStringLiteral("The mounting sizes of driver <%1> cannot be read: \"%2\" mm."), 7516)
                       .arg(name, *millimetres));
      return PlaceDriverResult::BadSize;
    }
    *target = *value / 10;
  }
  // The check asks for a 10% margin: a 20 cm basket wants a box at least 22 cm wide. Placement
  // continues either way.
  if (model.box.Breite < 1.1f * e.B)
    showWarning(LookupText(QStringLiteral("Increase the enclosure width! Driver size too big"), 1463));
  e.Typ = elementTypeForDriver(w);
  e.X = std::round(model.box.Breite / 2);
  // Drivers stack down by slot. Example: slot 2 with B 16 cm gives Y = round(8 + 12) = 20 cm from
  // the top.
  e.Y = std::round(e.B / 2 + 6.0f * float(*slot));
  e.Holztyp = name;
  e.Front = rear ? kRearPanel : kFrontPanel;
  model.setElement(*slot, e);
  model.currentSlot = *slot;
  model.changed = true;
  return PlaceDriverResult::Placed;
}

} // namespace voxtrel
