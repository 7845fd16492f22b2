/*
 * Turns the settings' user ids into the bound user-id condition and into plain text ids, and
 * prepares a statement with positional values.
 */
#include "cloud/CloudUserIds.h"

#include <QSqlQuery>

namespace voxtrel {

SqlCondition cloudUserIdCondition(const SystemSettings &system) {
  QStringList team;
  // Starts at slot 2, because the own id is passed separately as system.userId.
  for (int slot = 2; slot < kUserIdSlots; ++slot)
    team << system.userIds[slot];
  return BuildSQLUserIDString(system.userId, team);
}

QStringList cloudUserIds(const SystemSettings &system) {
  QStringList ids;
  for (const QVariant &id : cloudUserIdCondition(system).values)
    ids << id.toString();
  return ids;
}

bool prepareWith(QSqlQuery &query, const QString &text, const QVariantList &values) {
  if (!query.prepare(text))
    return false;
  for (const QVariant &value : values)
    query.addBindValue(value);
  return true;
}

} // namespace voxtrel
