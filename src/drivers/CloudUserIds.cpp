/*
 * Builds the list of user ids whose records are visible, turns it into a placeholder IN condition,
 * and prepareWith binds those values onto a query.
 */
#include "drivers/CloudUserIds.h"

#include <QSqlQuery>

namespace voxtrel {

QStringList cloudUserIds(const SystemSettings &system) {
  std::array<QString, kUserIdSlots> slotIds = system.userIds;
  // Slots 0 and 1 are always overwritten with the maker id and the own id, whatever the settings
  // hold there; an empty own id is then skipped.
  slotIds[0] = QStringLiteral("0");
  slotIds[1] = system.userId;
  QStringList ids;
  for (const QString &id : slotIds)
    if (!id.isEmpty())
      ids << id;
  return ids;
}

SqlCondition userIdInCondition(const QStringList &ids, const QString &column) {
  QStringList marks;
  QVariantList values;
  for (const QString &id : ids) {
    marks << QStringLiteral("?");
    values << id;
  }
  // One '?' per id: two ids give " WHERE userid IN (?,?)".
  return {QStringLiteral(" WHERE %1 IN (%2)").arg(column, marks.join(QLatin1Char(','))), values};
}

bool prepareWith(QSqlQuery &query, const QString &text, const QVariantList &values) {
  if (!query.prepare(text))
    return false;
  // Bound by position in list order, so values must follow the order of the placeholders in text.
  for (const QVariant &value : values)
    query.addBindValue(value);
  return true;
}

} // namespace voxtrel
