#pragma once
// Which records a user sees and exchanges: the maker's ("0"), the own and
// those of the further user ids of the settings. Ids always travel as bound
// values, so an id can never change a statement.
#include "app/SettingsValues.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

namespace voxtrel {

// A piece of SQL with positional placeholders and the values they take.
struct SqlCondition {
  QString text;
  QVariantList values;
};

// "0", the own id, then the further non-empty slots, in slot order.
QStringList cloudUserIds(const SystemSettings &system);

// " WHERE <column> IN (?,?,...)" over the ids.
SqlCondition userIdInCondition(const QStringList &ids, const QString &column = QStringLiteral("userid"));

// Prepares text and binds the values in order; false when preparing fails.
bool prepareWith(QSqlQuery &query, const QString &text, const QVariantList &values);

} // namespace voxtrel
