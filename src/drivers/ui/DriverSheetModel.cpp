/*
 * Table model over a DriverSheet held by reference. Model row r shows sheet row r + 1, with the
 * label in column 0 and the value in column 1. Edits enter through setData or setRowValue; both
 * end in DriverSheet::setValue, a dataChanged range and valueEdited. reload() makes views show a
 * sheet that was rebuilt elsewhere.
 */
#include "drivers/ui/DriverSheetModel.h"

#include "base/TextCatalog.h"
#include "drivers/DriverTypes.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace voxtrel {

DriverSheetModel::DriverSheetModel(DriverSheet &sheet, QObject *parent) : QAbstractTableModel(parent), sheet_(sheet) {}

int DriverSheetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : DriverSheet::kRows; }

int DriverSheetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

// Headings are separator rows and the footer, drawn bold on a tinted background. A label marked
// "*" gets a plain font, and read-only values are drawn in grey.
QVariant DriverSheetModel::data(const QModelIndex &index, int role) const {
  const int row = index.row() + 1;
  const bool heading = sheet_.isSeparator(row) || row == DriverSheet::Footer;
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    return index.column() == 0 ? sheet_.label(row) : sheet_.value(row);
  case Qt::FontRole:
    if (heading || (index.column() == 0 && sheet_.mark(row) == QLatin1String("*"))) {
      QFont font;
      font.setBold(heading);
      return font;
    }
    return {};
  case Qt::BackgroundRole:
    if (heading)
      return QBrush(QColor(0xE4, 0xE9, 0xF0));
    return {};
  case Qt::ForegroundRole:
    if (index.column() == 1 && sheet_.isReadOnly(row))
      return QBrush(QColor(0x6A, 0x73, 0x80));
    return {};
  default:
    return {};
  }
}

QVariant DriverSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  return section == 0 ? LookupText(QStringLiteral("Parameter"), 5133) : LookupText(QStringLiteral("Value"), 5135);
}

Qt::ItemFlags DriverSheetModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 1 && !sheet_.isReadOnly(index.row() + 1))
    flags |= Qt::ItemIsEditable;
  return flags;
}

// Rejects other roles, the label column, read-only rows and unchanged text. Committing the same
// value again therefore emits nothing and does not count as an edit.
bool DriverSheetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || index.column() != 1 || sheet_.isReadOnly(index.row() + 1))
    return false;
  if (value.toString() == sheet_.value(index.row() + 1))
    return false;
  setRowValue(index.row() + 1, value.toString());
  return true;
}

// Rows outside 1..kRows are ignored. A normal row refreshes only its own two cells: row 5 becomes
// model row 4, columns 0 to 1. Type and Shape refresh the whole table. valueEdited is emitted for
// calls from code too.
void DriverSheetModel::setRowValue(int row, const QString &text) {
  if (row < 1 || row > DriverSheet::kRows)
    return;
  sheet_.setValue(row, text);
  // Type and shape change marks and labels of other rows as well.
  const bool all = row == DriverSheet::Type || row == DriverSheet::Shape;
  emit dataChanged(this->index(all ? 0 : row - 1, 0), this->index(all ? DriverSheet::kRows - 1 : row - 1, 1));
  emit valueEdited(row);
}

// Nothing changes between begin and end. The reset only makes views re-read every cell from the
// sheet.
void DriverSheetModel::reload() {
  beginResetModel();
  endResetModel();
}

// Type offers the list set through setTypePickList, Shape the basket shapes, and every other row
// none.
QStringList DriverSheetModel::pickList(int row) const {
  if (row == DriverSheet::Type)
    return types_;
  if (row == DriverSheet::Shape)
    return basketShapePickList();
  return {};
}

} // namespace voxtrel
