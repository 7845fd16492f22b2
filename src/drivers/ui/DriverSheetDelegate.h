#pragma once
// Editors of the parameter sheet: a pick list for "Type" and "Shape", a line
// editor for every other value.
#include <QStyledItemDelegate>

namespace voxtrel {

class DriverSheetDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace voxtrel
