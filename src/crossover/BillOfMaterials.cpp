/*
 * Builds the parts-list rows from the crossover grid and turns them into table text. One flag per
 * cell marks the cells already placed in a row, so each component appears in exactly one row, and
 * only type codes 10 through 19 are listed.
 */
#include "crossover/BillOfMaterials.h"

#include "base/NumberText.h"
#include "base/TextCatalog.h"

#include <QPoint>

#include <array>

namespace voxtrel {
namespace {

// Cells with type codes outside 10 through 19 never get a row.
bool isListed(uint8_t type) { return type >= 10 && type <= 19; }

} // namespace

QList<PartsListRow> billOfMaterials(const tfwtype &grid) {
  QList<PartsListRow> rows;
  std::array<bool, kFwCells> listed{};
  for (size_t first = 0; first < grid.cells.size(); ++first) {
    const FWCell &head = grid.cells[first];
    if (!isListed(head.Bauteil) || listed[first])
      continue;
    PartsListRow row;
    // Row numbers run from 1 in the order the rows are found.
    row.number = static_cast<int>(rows.size()) + 1;
    row.type = head.Bauteil;
    row.value = head.Wert;
    row.valueText = FormatFixed(2, head.Wert) + head.Einheit;
    QStringList names, notes;
    const bool realizerNote = head.Info.startsWith(QLatin1Char('*'));
    // Cells are stored column by column, so "later in the grid" is a higher index.
    for (size_t i = first; i < grid.cells.size(); ++i) {
      const FWCell &cell = grid.cells[i];
      // Values must match exactly as floats, so two values that differ only beyond the second
      // decimal still get separate rows even though they print the same.
      if (listed[i] || cell.Bauteil != head.Bauteil || cell.Wert != head.Wert)
        continue;
      listed[i] = true;
      names << cellName(cell);
      // When the head's note begins with "*", only the first non-empty note is kept; otherwise
      // every non-empty note is kept.
      if (!cell.Info.isEmpty() && (notes.isEmpty() || !realizerNote))
        notes << cell.Info;
      // Index i maps to the 1-based column i / kFwRows + 1 and row i % kFwRows + 1; for example,
      // index kFwRows + 2 gives (2, 3).
      row.cells << QPoint(static_cast<int>(i) / kFwRows + 1, static_cast<int>(i) % kFwRows + 1);
    }
    row.names = names.join(QLatin1Char('/'));
    row.notes = notes.join(QLatin1Char('/'));
    // The head itself is one of the names, so the quantity is at least 1.
    row.quantity = static_cast<int>(names.size());
    rows << row;
  }
  return rows;
}

QStringList partsListHeader() {
  return {QStringLiteral("#"), LookupText(QStringLiteral("Component"), 1167), LookupText(QStringLiteral("Value"), 1168),
          LookupText(QStringLiteral("Qty."), 1169), LookupText(QStringLiteral("Note"), 1170)};
}

QStringList partsListCells(const PartsListRow &row) {
  return {QString::number(row.number), row.names, row.valueText, QString::number(row.quantity), row.notes};
}

} // namespace voxtrel
