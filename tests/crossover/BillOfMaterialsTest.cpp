/*
 * Checks that billOfMaterials groups placed parts into rows by type and exact value. Each row
 * joins its parts' names, notes and grid cells with slashes and formats the value under a German
 * locale. The Line cell yields no row, which leaves four rows for five parts.
 */
#include "crossover/BillOfMaterials.h"

#include "support/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;

TEST(BillOfMaterialsTest, SameTypeAndExactlyTheSameValueShareARow) {
  LocaleGuard locale(LocaleGuard::german());
  CrossoverDesign design;
  // Sets the part type through SetzeBauteil and then overwrites Wert and Info directly on the grid
  // cell.
  const auto place = [&](int x, int y, uint8_t type, float value, const char *note = "") {
    design.SetzeBauteil(x, y, type, 0);
    design.grid.at(x, y).Wert = value;
    design.grid.at(x, y).Info = QString::fromLatin1(note);
  };
  place(3, 4, FwType::Capacitor, 2.2f, "MKP");
  place(4, 1, FwType::Electrolytic, 2.2f);     // C2: another type
  place(5, 2, FwType::Capacitor, 2.2f, "MKT"); // C3
  // A value differing from 2.2 only in the second decimal still gets a row of its own.
  place(6, 1, FwType::Capacitor, 2.21f);       // C4: another value
  place(1, 1, FwType::AirInductor, 0.6f);
  place(2, 1, FwType::Line, 0);

  const QList<PartsListRow> rows = billOfMaterials(design.grid);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].names, QStringLiteral("L1"));
  EXPECT_EQ(rows[1].names, QStringLiteral("C1/C3"));
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_EQ(rows[1].quantity, 2);
  // The German locale gives a decimal comma and two decimals.
  EXPECT_EQ(rows[1].valueText, QStringLiteral("2,20µF"));
  EXPECT_EQ(rows[1].notes, QStringLiteral("MKP/MKT"));
  // cells keeps each grouped part's grid position in the same order as its name in names.
  EXPECT_EQ(rows[1].cells, (QList<QPoint>{{3, 4}, {5, 2}}));
  EXPECT_EQ(rows[2].names, QStringLiteral("C2"));
  EXPECT_EQ(rows[3].names, QStringLiteral("C4"));
}
