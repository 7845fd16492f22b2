/*
 * Tests how CrossoverDesign places components in its grid with SetzeBauteil, numbers them from the
 * pool in `numbers`, and clears them with clearFWArray. It also checks how tfwtype lays its cells
 * out in memory.
 */
#include "crossover/FwModel.h"

#include <gtest/gtest.h>

using namespace voxtrel;

// Eight inductors, alternately air and ferrite, draw numbers 1 to 8 from one shared pool. After
// that, a ninth of either core gets 0.
TEST(FwModelTest, InductorsOfBothCoresShareEightNumbersAndTheNinthIsRefused) {
  CrossoverDesign design;
  for (int i = 0; i < 8; ++i) {
    const uint8_t type = i % 2 ? FwType::FerriteInductor : FwType::AirInductor;
    EXPECT_EQ(design.SetzeBauteil(i + 1, 2, type, 0), i + 1);
  }
  // The value is set first so the test can show that a refused placement leaves the cell's
  // existing contents alone.
  design.grid.at(9, 2).Wert = 5;
  EXPECT_EQ(design.SetzeBauteil(9, 2, FwType::AirInductor, 0), 0);
  EXPECT_EQ(design.SetzeBauteil(9, 2, FwType::FerriteInductor, 0), 0);
  EXPECT_EQ(design.grid.at(9, 2).Bauteil, FwType::Empty) << "a refused component leaves the cell alone";
  EXPECT_EQ(design.grid.at(9, 2).Wert, 5);
  // Other classes are not affected, and a freed number is reused first.
  EXPECT_EQ(design.SetzeBauteil(9, 2, FwType::Electrolytic, 0), 1);
  // Cell (9,2) would be refused again, so a new air inductor at (10,2) can only get 3 because the
  // freed number is handed out before any higher one.
  design.numbers.FreeNumber(FwType::AirInductor, 3);
  EXPECT_EQ(design.SetzeBauteil(10, 2, FwType::AirInductor, 0), 3);
  // Wires and drivers are not numbered: always 1.
  EXPECT_EQ(design.SetzeBauteil(11, 2, FwType::Line, 0), 1);
  EXPECT_EQ(design.SetzeBauteil(12, 2, FwType::Line, 0), 1);
}

TEST(FwModelTest, ClearingKeepsTheCellsBranchNameUnitAndNoteForTheNextComponent) {
  CrossoverDesign design;
  design.SetzeBauteil(4, 1, FwType::Capacitor, 1);
  FWCell &cell = design.grid.at(4, 1);
  cell.Wert = 4.7f;
  cell.Wert2 = 100;
  cell.G = 3;
  cell.Name = QStringLiteral("C1");
  cell.Info = QStringLiteral("MKP 4,7");
  design.basis.Preis = QStringLiteral("12,50");

  // `cell` is still a valid reference after this call, because clearing resets the fields in place
  // and keeps the same grid storage.
  design.clearFWArray();
  EXPECT_EQ(cell.Bauteil, 0);
  EXPECT_EQ(cell.Wert, 0);
  EXPECT_EQ(cell.Wert2, 0);
  EXPECT_EQ(cell.Index, 0);
  EXPECT_EQ(cell.Ausrichtung, 0);
  EXPECT_EQ(cell.Name, QStringLiteral("C1"));
  EXPECT_EQ(cell.Einheit, QStringLiteral("µF"));
  EXPECT_EQ(cell.Info, QStringLiteral("MKP 4,7"));
  EXPECT_EQ(design.basis.Preis, QStringLiteral("0"));

  // The stored Name is still "C1", yet cellName gives "L1". The shown name therefore follows the
  // new component type and number, not the kept text.
  EXPECT_EQ(design.SetzeBauteil(4, 1, FwType::AirInductor, 0), 1) << "numbers are free again";
  EXPECT_EQ(cell.G, 3);
  EXPECT_EQ(cell.Einheit, QStringLiteral("mH"));
  EXPECT_EQ(cellName(cell), QStringLiteral("L1"));
}

// Cells are stored column by column, six to a column, at index (x-1)*6 + (y-1). For example,
// (13,6) gives 12*6 + 5 = 77.
TEST(FwModelTest, GridIsStoredColumnByColumn) {
  tfwtype grid;
  EXPECT_EQ(&grid.at(1, 1), &grid.cells[0]);
  EXPECT_EQ(&grid.at(1, 6), &grid.cells[5]);
  EXPECT_EQ(&grid.at(2, 1), &grid.cells[6]);
  EXPECT_EQ(&grid.at(13, 6), &grid.cells[77]);
}
