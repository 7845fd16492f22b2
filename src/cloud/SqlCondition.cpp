#include "cloud/SqlCondition.h"

#include <QStringList>

namespace voxtrel {

SqlCondition SqlCondition::operator&&(const SqlCondition &other) const {
  if (isEmpty())
    return other;
  if (other.isEmpty())
    return *this;
  return {text + QStringLiteral(" and ") + other.text, values + other.values};
}

SqlCondition BuildSQLUserIDString(const QString &ownUserId, const QStringList &teamUserIds) {
  // The own id always takes part, even when empty: a user without an id
  // still sees the records saved without one.
  QVariantList ids{QStringLiteral("0"), ownUserId};
  for (const QString &entry : teamUserIds) {
    // A team's entry may carry its driver-file key part after a "|": the
    // user id is the text before it (the key part never goes to a server).
    const QString id = entry.section(QLatin1Char('|'), 0, 0);
    if (!id.isEmpty() && !ids.contains(id))
      ids << id;
  }
  QStringList marks;
  for (qsizetype i = 0; i < ids.size(); ++i)
    marks << QStringLiteral("?");
  return {QStringLiteral(" WHERE userid IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), ids};
}

QString likeLiteral(const QString &text) {
  QString escaped;
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
      escaped += QLatin1Char('\\');
    escaped += c;
  }
  return escaped;
}

} // namespace voxtrel
