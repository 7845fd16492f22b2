/*
 * Item delegate for the driver sheet. On rows whose model offers a pick list it uses an editable
 * combo box instead of the default editor, and keeps the default for all other rows. setEditorData
 * and setModelData move the text between the combo and the model, and pass any other editor to the
 * base class.
 */
#include "drivers/ui/DriverSheetDelegate.h"

#include "drivers/ui/DriverSheetModel.h"

#include <QComboBox>

namespace voxtrel {
namespace {

// Model rows are 0-based and sheet rows 1-based. With any model other than DriverSheetModel the
// list is empty, so the default editor is used.
QStringList pickListOf(const QModelIndex &index) {
  const auto *model = qobject_cast<const DriverSheetModel *>(index.model());
  return model ? model->pickList(index.row() + 1) : QStringList();
}

} // namespace

QWidget *DriverSheetDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const {
  const QStringList items = pickListOf(index);
  if (items.isEmpty())
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto *combo = new QComboBox(parent);
  // Editable, so values outside the list can still be typed.
  combo->setEditable(true);
  combo->addItems(items);
  // A chosen shape relabels the dimension rows at once.
  connect(combo, &QComboBox::activated, this,
          [this, combo] { emit const_cast<DriverSheetDelegate *>(this)->commitData(combo); });
  return combo;
}

void DriverSheetDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  if (auto *combo = qobject_cast<QComboBox *>(editor)) {
    // On an editable combo this sets the edit text, even when it is not one of the items.
    combo->setCurrentText(index.data(Qt::EditRole).toString());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void DriverSheetDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
  if (auto *combo = qobject_cast<QComboBox *>(editor)) {
    model->setData(index, combo->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace voxtrel
