#pragma once
// The bill of materials (parts list) of a schematic: one row per component type and
// exact value, with the names of its members joined ("C1/C3").
#include "crossover/FwModel.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace voxtrel {

struct PartsListRow {
  int number = 0;    // running row number, from 1
  uint8_t type = 0;  // type code of the members
  QString names;     // "C1/C3"
  float value = 0;   // the members' value
  QString valueText; // 2 decimals + unit ("2.20µF")
  int quantity = 0;
  QString notes;       // the members' notes joined by "/", or only the first
                       // when it begins with "*" (a Realizer result)
  QList<QPoint> cells; // the members' cells (x, y), in grid order
};

// Visits the grid column by column; each component not yet listed starts a
// row that every later component of the same type and exactly the same value
// joins.
QList<PartsListRow> billOfMaterials(const tfwtype &grid);

// The columns of the parts list, as the editor shows it and a printout lists
// it: "#", component, value, quantity, note.
QStringList partsListHeader();
QStringList partsListCells(const PartsListRow &row);

} // namespace voxtrel
