#pragma once
// Reading one table of a Microsoft Access (.mdb) file. The reading itself is
// done by mdbtools' mdb-export in a child process, so that a damaged file can
// never take the program down with it; its CSV output is parsed here.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace voxtrel {

struct AccessTable {
  QStringList columns;
  // One list per row, one value per column: the text as mdb-export writes it
  // (numbers with a decimal point, dates as "yyyy-MM-dd HH:mm:ss"), or a null
  // QVariant for NULL.
  std::vector<QVariantList> rows;
};

// A field's number: mdb-export's notation, or for a number kept as text in
// the user's, German or US notation. nullopt when it is none.
std::optional<double> accessNumber(const QString &text);
// A field's date and time; invalid when it holds none.
QDateTime accessDateTime(const QString &text);

// Reads the table (its name matched without regard to case). nullopt with a
// reason for the user when mdbtools is missing, the file is no Access
// database, has no such table or cannot be read.
std::optional<AccessTable> readAccessTable(const QString &path, const QString &table, QString *error);

// Reads the table, converts its rows (`convert`: rows -> optional records,
// the reason in `error` when a value is bad) and has `replace` put the
// records in place of a store's (false with the reason). The number of rows
// copied, or nullopt with the reason.
template <typename Convert, typename Replace> std::optional<int>
copyAccessTable(const QString &path, const QString &table, Convert convert, Replace replace, QString *error) {
  const std::optional<AccessTable> source = readAccessTable(path, table, error);
  if (!source)
    return std::nullopt;
  const auto records = convert(*source, error);
  if (!records || !replace(*records, error))
    return std::nullopt;
  return static_cast<int>(records->size());
}

// Parses mdb-export's CSV: a header line, text fields in double quotes (a
// quote inside doubled, line breaks kept), other fields bare, NULL as an
// empty bare field. nullopt with a reason for malformed input.
std::optional<AccessTable> parseAccessExport(const QByteArray &csv, QString *error);

} // namespace voxtrel
