/*
 * Classifies component type codes, gives them names and units, and keeps one eight-bit number mask
 * per numbering class, so placed components get distinct numbers 1..8. CrossoverDesign ties the
 * grid, the header and the masks together. Clearing resets cell indices and masks together,
 * placing allocates a number before it touches the cell, and registerAllNumbers rebuilds the masks
 * from the cells' indices.
 */
#include "crossover/FwModel.h"

namespace voxtrel {

bool isInductor(uint8_t type) { return type == FwType::AirInductor || type == FwType::FerriteInductor; }

bool isCapacitor(uint8_t type) { return type == FwType::Capacitor || type == FwType::Electrolytic; }

// The known codes are 0, 1, 10..14 and 20..23.
bool isKnownType(uint8_t type) { return type <= 23 && (type <= 1 || type >= 20 || (type >= 10 && type <= 14)); }

QString typeName(uint8_t type) {
  switch (type) {
  case FwType::Empty:
    return QStringLiteral("empty");
  case FwType::Driver:
    return QStringLiteral("Lsp");
  case FwType::Resistor:
    return QStringLiteral("R");
  case FwType::AirInductor:
  case FwType::FerriteInductor:
    return QStringLiteral("L");
  case FwType::Capacitor:
  case FwType::Electrolytic:
    return QStringLiteral("C");
  case FwType::TPiece:
    return QStringLiteral("T-piece");
  case FwType::Line:
    return QStringLiteral("Line");
  case FwType::Corner:
    return QStringLiteral("90° corner");
  case FwType::Junction:
    return QStringLiteral("Junction");
  default:
    return {};
  }
}

QString storedUnit(uint8_t type) {
  if (type == FwType::Resistor)
    return QStringLiteral("R");
  if (isInductor(type))
    return QStringLiteral("mH");
  if (isCapacitor(type))
    return QStringLiteral("µF");
  return {};
}

// Resistors store "R" as their unit text but are shown as "Ohm".
QString shownUnit(uint8_t type) { return type == FwType::Resistor ? QStringLiteral("Ohm") : storedUnit(type); }

// Both inductor types share mask 1 and both capacitor types share mask 2, so L numbers count air
// and ferrite inductors together.
uint8_t *NumberMasks::maskOf(uint8_t type) {
  if (type == FwType::Resistor)
    return &masks_[0];
  if (isInductor(type))
    return &masks_[1];
  if (isCapacitor(type))
    return &masks_[2];
  return nullptr;
}

uint8_t NumberMasks::AllocNumber(uint8_t type) {
  uint8_t scratch = 0;
  uint8_t *mask = maskOf(type);
  if (!mask)
    mask = &scratch;
  // Example: mask 0b101 (numbers 1 and 3 used) returns 2 and leaves 0b111.
  for (int n = 1; n <= kMaxNumbered; ++n) {
    const uint8_t bit = static_cast<uint8_t>(1u << (n - 1));
    if (!(*mask & bit)) {
      *mask |= bit;
      return static_cast<uint8_t>(n);
    }
  }
  return 0;
}

void NumberMasks::FreeNumber(uint8_t type, uint8_t number) {
  uint8_t *mask = maskOf(type);
  if (mask && number >= 1 && number <= kMaxNumbered)
    *mask &= static_cast<uint8_t>(~(1u << (number - 1)));
}

void NumberMasks::ElementBelegen(uint8_t type, uint8_t number) {
  // Numbers outside 1..8 and types without a class are ignored, so empty cells with Index 0 leave
  // the masks alone during registerAllNumbers.
  uint8_t *mask = maskOf(type);
  if (mask && number >= 1 && number <= kMaxNumbered)
    *mask |= static_cast<uint8_t>(1u << (number - 1));
}

void CrossoverDesign::clearFWArray() {
  for (FWCell &cell : grid.cells) {
    cell.Bauteil = 0;
    cell.Ausrichtung = 0;
    cell.Wert = 0;
    cell.Wert2 = 0;
    cell.Markiert = 0;
    cell.Index = 0;
  }
  // The indices were zeroed above, so clearing the masks keeps the two in step.
  numbers.clear();
  basis.Preis = QStringLiteral("0");
}

void CrossoverDesign::newDesign() {
  clearFWArray();
  basis.fo = basis.fu = basis.Zo = basis.Zu = 0;
  basis.Lsp_Name.clear();
}

uint8_t CrossoverDesign::SetzeBauteil(int x, int y, uint8_t type, uint8_t rotation) {
  // The number is taken first; a full class returns 0 and leaves the cell untouched.
  const uint8_t number = numbers.AllocNumber(type);
  if (number == 0)
    return 0;
  FWCell &cell = grid.at(x, y);
  cell.Bauteil = type;
  cell.Ausrichtung = rotation;
  cell.Einheit = storedUnit(type);
  cell.Index = number;
  cell.Wert = 0;
  return number;
}

void CrossoverDesign::registerAllNumbers() {
  for (const FWCell &cell : grid.cells)
    numbers.ElementBelegen(cell.Bauteil, cell.Index);
}

QString cellName(const FWCell &cell) {
  // Only component codes 10..19 get a name; for example, type 12 with Index 2 gives "C2".
  if (cell.Bauteil < 10 || cell.Bauteil > 19)
    return {};
  return typeName(cell.Bauteil) + QString::number(cell.Index);
}

} // namespace voxtrel
