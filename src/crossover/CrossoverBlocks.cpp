/*
 * Inserts a level divider or an impedance correction network into the schematic grid. It first
 * shifts existing columns right to make room, then places parts cell by cell with SetzeBauteil.
 * The part numbers SetzeBauteil returns for resistors, capacitors and inductors go back to the
 * caller in DividerNumbers or CorrectionNumbers, so the formulas can find those cells. Row 1 is
 * the upper rail and row 6 the lower one, and each block joins both rails. Two further passes over
 * all cells rename them and switch inductor and capacitor kinds by value thresholds.
 */
#include "crossover/CrossoverBlocks.h"

namespace voxtrel {
namespace {

constexpr uint8_t kFlat = 0;
constexpr uint8_t kUpright = 1;
constexpr uint8_t kStemUp = 2;    // T-piece on the lower rail
constexpr uint8_t kStemRight = 3; // T-piece in a vertical run

// Moves the whole columns first..last `shift` columns to the right, the
// rightmost first so that nothing is overwritten.
void moveColumns(CrossoverDesign &design, int first, int last, int shift) {
  // Copying starts at the rightmost source, but no further right than kFwColumns - shift, so no
  // target falls past the last column. Columns beyond that are dropped. Only type, orientation,
  // index and unit move; each source becomes Empty. For example, dbGlied at c = 6 moves columns 6
  // and 7 to 8 and 9.
  for (int x = std::min(last, kFwColumns - shift); x >= first; --x) {
    for (int y = 1; y <= kFwRows; ++y) {
      FWCell &source = design.grid.at(x, y);
      FWCell &target = design.grid.at(x + shift, y);
      target.Bauteil = source.Bauteil;
      target.Ausrichtung = source.Ausrichtung;
      target.Index = source.Index;
      target.Einheit = source.Einheit;
      source.Bauteil = FwType::Empty;
    }
  }
}

} // namespace

DividerNumbers dbGlied(CrossoverDesign &design, int c) {
  // After the move, columns c and c+1 are empty from rows 1 to 6 and take the series resistor on
  // the upper rail and the shunt branch down to the lower rail.
  moveColumns(design, c, c + 1, 2);
  DividerNumbers numbers;
  numbers.series = design.SetzeBauteil(c, 1, FwType::Resistor, kFlat);
  design.SetzeBauteil(c + 1, 1, FwType::TPiece, kFlat);
  design.SetzeBauteil(c + 1, 2, FwType::Line, kUpright);
  numbers.shunt = design.SetzeBauteil(c + 1, 3, FwType::Resistor, kUpright);
  design.SetzeBauteil(c + 1, 4, FwType::Line, kUpright);
  design.SetzeBauteil(c + 1, 5, FwType::Line, kUpright);
  design.SetzeBauteil(c + 1, 6, FwType::TPiece, kStemUp);
  design.SetzeBauteil(c, 6, FwType::Line, kFlat);
  return numbers;
}

CorrectionNumbers RCGlied(CrossoverDesign &design, int c) {
  moveColumns(design, c, c, 1);
  CorrectionNumbers numbers;
  design.SetzeBauteil(c, 1, FwType::TPiece, kFlat);
  design.SetzeBauteil(c, 2, FwType::Line, kUpright);
  numbers.i0 = design.SetzeBauteil(c, 3, FwType::Resistor, kUpright);
  numbers.i1 = design.SetzeBauteil(c, 4, FwType::Capacitor, kUpright);
  design.SetzeBauteil(c, 5, FwType::Line, kUpright);
  design.SetzeBauteil(c, 6, FwType::TPiece, kStemUp);
  return numbers;
}

CorrectionNumbers LcRGlied(CrossoverDesign &design, int c) {
  // Shifting by three frees columns c to c+2. The RC branch then sits in column c and the
  // series-resonance branch in c+1 and c+2, joined to it at row 3.
  moveColumns(design, c, c, 3);
  CorrectionNumbers numbers;
  design.SetzeBauteil(c + 1, 1, FwType::Line, kFlat);
  design.SetzeBauteil(c + 2, 1, FwType::Line, kFlat);
  design.SetzeBauteil(c + 1, 6, FwType::Line, kFlat);
  design.SetzeBauteil(c, 1, FwType::TPiece, kFlat);
  numbers.i0 = design.SetzeBauteil(c, 2, FwType::Resistor, kUpright);
  design.SetzeBauteil(c, 3, FwType::TPiece, kStemRight);
  numbers.i4 = design.SetzeBauteil(c + 1, 3, FwType::Resistor, kFlat);
  design.SetzeBauteil(c + 2, 3, FwType::Corner, kFlat);
  numbers.i3 = design.SetzeBauteil(c + 2, 4, FwType::Capacitor, kUpright);
  numbers.i2 = design.SetzeBauteil(c + 2, 5, FwType::AirInductor, kUpright);
  design.SetzeBauteil(c + 2, 6, FwType::TPiece, kStemUp);
  numbers.i1 = design.SetzeBauteil(c, 4, FwType::Capacitor, kUpright);
  design.SetzeBauteil(c, 5, FwType::Line, kUpright);
  design.SetzeBauteil(c, 6, FwType::TPiece, kStemUp);
  return numbers;
}

void renameCells(tfwtype &grid) {
  for (FWCell &cell : grid.cells)
    cell.Name = cellName(cell);
}

// The comparisons are strict, so a value equal to a threshold keeps its type. With an inductor
// threshold of 3.3, an air coil of 4.7 becomes ferrite and a ferrite coil of 2.2 becomes air core.
// Inductors and capacitors are checked independently for each cell.
void retypeByThresholds(tfwtype &grid, float inductorThreshold, float capacitorThreshold) {
  for (FWCell &cell : grid.cells) {
    if (cell.Bauteil == FwType::AirInductor && cell.Wert > inductorThreshold)
      cell.Bauteil = FwType::FerriteInductor;
    else if (cell.Bauteil == FwType::FerriteInductor && cell.Wert < inductorThreshold)
      cell.Bauteil = FwType::AirInductor;
    if (cell.Bauteil == FwType::Capacitor && cell.Wert > capacitorThreshold)
      cell.Bauteil = FwType::Electrolytic;
    else if (cell.Bauteil == FwType::Electrolytic && cell.Wert < capacitorThreshold)
      cell.Bauteil = FwType::Capacitor;
  }
}

} // namespace voxtrel
