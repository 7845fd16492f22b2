#pragma once
// Which records a user sees and exchanges: the maker's ("0"), the own and
// those of the further user ids of the settings. Ids always travel as bound
// values, so an id can never change a statement.
#include "base/SystemSettings.h"
#include "cloud/SqlCondition.h"

#include <QString>
#include <QStringList>

class QSqlQuery;

namespace voxtrel {

// " WHERE userid IN (?,...)" over "0", the own id and the further ids of the
// settings (slots 2 to 9), in slot order.
SqlCondition cloudUserIdCondition(const SystemSettings &system);

// The ids of that condition.
QStringList cloudUserIds(const SystemSettings &system);

// Prepares text and binds the values in order; false when preparing fails.
bool prepareWith(QSqlQuery &query, const QString &text, const QVariantList &values);

} // namespace voxtrel
