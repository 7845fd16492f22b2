#pragma once
// The import of the earlier product's component database (a Microsoft Access
// file with the table parts): its rows replace every article of the local
// store, columns matched by name. The copied articles become the own user's,
// stamped now, their order codes marked with a leading "*". The whole copy
// is one transaction: when anything fails, the store stays as it was.
#include "base/AccessTable.h"
#include "components/Article.h"

#include <optional>

namespace voxtrel {

class ComponentStore;

// The articles for the rows of an Access parts table. nullopt with the
// reason when a value column holds no number or the table has no OrderId.
std::optional<QList<Article>> articlesFromAccess(const AccessTable &table, const QString &ownUserId,
                                                 const QDateTime &now, QString *error);

// Reads the file and replaces the store's articles; returns the number of
// articles copied, or nullopt with the reason.
std::optional<int> replaceArticlesFromAccess(ComponentStore &store, const QString &path, const QString &ownUserId,
                                             QString *error);

} // namespace voxtrel
