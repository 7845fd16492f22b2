#pragma once
// A piece of SQL with positional placeholders and the values bound to them.
// Outside values only ever enter a statement through `values`.
#include <QString>
#include <QVariantList>

namespace voxtrel {

struct SqlCondition {
  QString text;        // e.g. "(firma = ?)"
  QVariantList values; // one per "?" in text, in order

  bool isEmpty() const { return text.isEmpty(); }
  // Joins two conditions with " and "; an empty side is left out.
  SqlCondition operator&&(const SqlCondition &other) const;
};

// The user-id condition: " WHERE userid IN (?, ...)" for the maker ("0"), the
// own id and the further team ids, in slot order, without empty slots. A
// team entry "id|key part" stands for the id.
SqlCondition BuildSQLUserIDString(const QString &ownUserId, const QStringList &teamUserIds);

// Escapes % and _ (and the escape character) so that a LIKE pattern built
// from the text matches it literally; use with ESCAPE '\'.
QString likeLiteral(const QString &text);

} // namespace voxtrel
