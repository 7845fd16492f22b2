#pragma once
// The parameter sheet as a two-column table (label, value) for the driver
// window. Other modules fill rows by number through setRowValue().
#include "drivers/DriverSheet.h"

#include <QAbstractTableModel>

namespace voxtrel {

class DriverSheetModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit DriverSheetModel(DriverSheet &sheet, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;

  // Sets the value of a 1-based sheet row as if the user had typed it.
  void setRowValue(int row, const QString &text);
  // The sheet was rebuilt from the store: show it anew.
  void reload();

  // Pick list of the "Type" entry (the types present in the store).
  void setTypePickList(const QStringList &types) { types_ = types; }
  QStringList pickList(int row) const;

signals:
  // A value was typed or set (1-based row); the record counts as changed.
  void valueEdited(int row);

private:
  DriverSheet &sheet_;
  QStringList types_;
};

} // namespace voxtrel
