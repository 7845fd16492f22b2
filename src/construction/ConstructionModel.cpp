/*
 * Holds the type tables for element slots and the model's slot bookkeeping. Slots are counted from
 * 1 and reached through element(), whose at() throws std::out_of_range outside 1..50. highestSlot
 * only grows through setElement. It returns to 0 only in clearElements, or when the editor's
 * status text finds no objects.
 */
#include "construction/ConstructionModel.h"

#include <cmath>

namespace voxtrel {

QString elementTypeName(uint8_t typ) {
  switch (typ) {
  case GehType::TweeterRound:
    return QStringLiteral("Tweeter round");
  case GehType::ConeRound:
    return QStringLiteral("Cone round");
  case GehType::TweeterSquare:
    return QStringLiteral("Tweeter square");
  case GehType::TweeterSquare2:
    return QStringLiteral("Tweeter square2");
  case GehType::CutoutRectangle:
    return QStringLiteral("Cutout rectangle");
  case GehType::CutoutRound:
    return QStringLiteral("Cutout round");
  case GehType::VolumeLimiter:
    return QStringLiteral("Vol. limiter");
  case GehType::MidrangeVolume:
    return QStringLiteral("Midrange vol.");
  case GehType::BassReflexPort:
    return QStringLiteral("Bass reflex port");
  default:
    return QStringLiteral("n/a");
  }
}

bool isKnownElementType(uint8_t typ) {
  switch (typ) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
  case GehType::TweeterSquare:
  case GehType::TweeterSquare2:
  case GehType::CutoutRectangle:
  case GehType::CutoutRound:
  case GehType::VolumeLimiter:
  case GehType::MidrangeVolume:
  case GehType::BassReflexPort:
    return true;
  default:
    return false;
  }
}

// Limiters are drawn on both panels whatever their Front value.
bool shownOnPanel(const ElementTyp &element, bool rear) {
  return !element.isEmpty() && (element.Typ == GehType::VolumeLimiter || element.onRear() == rear);
}

ElementTyp defaultElement(uint8_t typ) {
  ElementTyp e;
  e.Typ = typ;
  switch (typ) {
  case GehType::TweeterRound:
    e.A = 7, e.B = 9, e.C = 3;
    break;
  case GehType::TweeterSquare:
  case GehType::TweeterSquare2:
    e.A = 6, e.B = 12, e.C = 4, e.D = 8;
    break;
  case GehType::VolumeLimiter:
    e.A = 2.2f;
    break;
  // These defaults cover cone drivers, cut-outs, sub-enclosures, ports and unknown types alike.
  default:
    e.A = 15, e.B = 21, e.C = 5;
    break;
  }
  return e;
}

float midrangeDepth(const ElementTyp &element) {
  // The negated test also catches NaN and avoids dividing by zero.
  if (!(element.A > 0))
    return 0;
  // Litres times 1000 give cm³, which is divided by the A x A face in cm². Example: A 10 and B 2
  // give 2000 / 100 = 20 cm.
  return std::round(1000 * element.B / (element.A * element.A));
}

float halfHeightOnPanel(const ElementTyp &element) {
  switch (element.Typ) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
    return element.B / 2;
  case GehType::TweeterSquare:
    return element.D / 2;
  case GehType::TweeterSquare2:
    return element.E / 2;
  default:
    return 0;
  }
}

std::optional<int> ConstructionModel::firstEmptySlot() const {
  // All 50 slots are scanned, not only those up to highestSlot, so slots emptied by deletion are
  // reused first.
  for (int slot = 1; slot <= kElementSlots; ++slot)
    if (element(slot).isEmpty())
      return slot;
  return std::nullopt;
}

int ConstructionModel::objectCount() const {
  int count = 0;
  // Emptying a slot does not lower highestSlot, so gaps below it are skipped here.
  for (int slot = 1; slot <= highestSlot; ++slot)
    count += element(slot).isEmpty() ? 0 : 1;
  return count;
}

void ConstructionModel::setElement(int slot, const ElementTyp &element) {
  this->element(slot) = element;
  if (slot > highestSlot)
    highestSlot = slot;
}

void ConstructionModel::clearElement(int slot) { element(slot) = ElementTyp{}; }

void ConstructionModel::clearElements() {
  slots_.fill(ElementTyp{});
  highestSlot = 0;
  currentSlot = 0;
}

} // namespace voxtrel
