/*
 * Builds tooltip texts from catalogue hints and quantity names, and copies each form row's label
 * text onto the row's field controls that have no tooltip.
 */
#include "base/ui/FieldTips.h"

#include "base/TextCatalog.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

namespace voxtrel {
namespace {

// The controls of a form row's field: a widget with its children, or the
// widgets of a row layout (a file name and its button).
QList<QWidget *> controlsOf(QLayoutItem *item) {
  QList<QWidget *> controls;
  if (QWidget *widget = item->widget()) {
    // Descendants are included so composite fields get the caption on their inner widgets too;
    // nested row layouts are walked recursively.
    controls << widget << widget->findChildren<QWidget *>();
  } else if (QLayout *layout = item->layout()) {
    for (int i = 0; i < layout->count(); ++i)
      controls << controlsOf(layout->itemAt(i));
  }
  return controls;
}

} // namespace

QString hintText(const Hint &hint) { return LookupText(QString::fromUtf8(hint.english), hint.id); }

QString quantityTip(const QString &quantity, const QString &unit) {
  const QString name = quantity.trimmed();
  // For example "Driver width " with "mm" gives "Driver width [mm]".
  return unit.isEmpty() ? name : name + QStringLiteral(" [") + unit + QLatin1Char(']');
}

void tipFieldsByTheirCaptions(QWidget *window) {
  for (QFormLayout *form : window->findChildren<QFormLayout *>()) {
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
      QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
      const auto *label = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
      if (!label || !fieldItem)
        continue;
      // Mnemonic ampersands and a trailing colon are removed: "&Width [mm]:" becomes "Width [mm]".
      QString caption = label->text().remove(QLatin1Char('&')).trimmed();
      if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
      for (QWidget *control : controlsOf(fieldItem))
        if (control->toolTip().isEmpty())
          control->setToolTip(caption.trimmed());
    }
  }
}

} // namespace voxtrel
