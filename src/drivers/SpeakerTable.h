#pragma once
// The local driver table `speaker`: its columns in table order (the cloud copy
// of the table has the same columns in the same order, copied by position).
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace voxtrel {

enum class ColumnKind { Key, Text, Number, DateTime };

struct SpeakerColumn {
  const char *name;
  ColumnKind kind;
};

// Every column of the table, `ID` first.
const std::vector<SpeakerColumn> &speakerColumns();
// CREATE TABLE statement for a new local store.
QString speakerTableDefinition();
// Kind of a column given in any case; Text for names the table does not have.
ColumnKind speakerColumnKind(const QString &column);
// The column's spelling in the table, or empty when the table has no such column.
QString speakerColumnName(const QString &anyCase);

// The values of one record, keyed by lower-case column name.
using DriverColumns = QHash<QString, QVariant>;

inline QVariant columnValue(const DriverColumns &columns, const char *name) {
  return columns.value(QString::fromLatin1(name).toLower());
}

} // namespace voxtrel
