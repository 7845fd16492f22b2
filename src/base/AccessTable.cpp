/*
 * Reads an Access table by running mdbtools' mdb-tables, to find the table's exact name, and then
 * mdb-export, to dump it as CSV. Each runs in a child process with a time limit. The CSV is then
 * parsed into column names and rows of texts or null values. readAccessTable checks for the tools
 * and the file before running anything, and every failure returns nullopt with a reason in *error.
 * accessNumber and accessDateTime turn exported field texts into values, and the date layout they
 * expect is the one handed to mdb-export.
 */
#include "base/AccessTable.h"

#include "base/NumberText.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace voxtrel {
namespace {

// Time allowed to each mdbtools program; a file that keeps it busy longer is
// treated as unreadable.
constexpr int kToolTimeoutMs = 120000;

struct ToolRun {
  bool started = false;
  bool finished = false;
  int exitCode = -1;
  QByteArray output;
  QString errors;
};

// Runs a program to completion and collects its output. exitCode stays -1 for a launch failure, a
// timeout or a crash, so callers only need to check finished and exitCode == 0.
ToolRun runTool(const QString &program, const QStringList &arguments) {
  ToolRun run;
  QProcess process;
  process.start(program, arguments, QIODevice::ReadOnly);
  run.started = process.waitForStarted();
  if (!run.started)
    return run;
  run.finished = process.waitForFinished(kToolTimeoutMs);
  if (!run.finished) {
    // A program past its time limit is killed and waited for, so no child is left running, and its
    // output is dropped.
    process.kill();
    process.waitForFinished();
    return run;
  }
  // A crash counts as exit code -1, so it never passes for success.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = process.readAllStandardOutput();
  run.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
  return run;
}

// Matches the strftime pattern passed to mdb-export in readAccessTable, so the two must change
// together.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

std::optional<double> accessNumber(const QString &text) {
  bool ok = false;
  // The C locale comes first because mdb-export writes a decimal point: "2.2" gives 2.2 as a
  // double, while "0,707" fails here and is read by parseNumberText, which goes through a float.
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (ok && std::isfinite(value))
    return value;
  if (const std::optional<float> typed = parseNumberText(text.trimmed()))
    return *typed;
  return std::nullopt;
}

QDateTime accessDateTime(const QString &text) { return QDateTime::fromString(text, kDateTimeFormat); }

std::optional<AccessTable> parseAccessExport(const QByteArray &csv, QString *error) {
  // The separators are ASCII, so the UTF-8 bytes are split as they are and
  // only the finished fields are decoded.
  AccessTable table;
  QVariantList row;
  QByteArray field;
  bool quoted = false;   // the current field began with a quote
  bool inQuotes = false; // inside its quotes
  bool header = true;
  // A quoted field always yields a string, even an empty one, while an empty bare field yields a
  // null QVariant; this is how NULL is told from empty text.
  auto endField = [&] {
    row << (quoted || !field.isEmpty() ? QVariant(QString::fromUtf8(field)) : QVariant());
    field.clear();
    quoted = false;
  };
  // The first row becomes the column names, and every later row must have exactly as many fields.
  // A 3-field first data row under 4 columns stops parsing with "row 1 has 3 fields instead of 4".
  auto endRow = [&]() -> bool {
    endField();
    if (header) {
      for (const QVariant &name : std::as_const(row))
        table.columns << name.toString();
      header = false;
    } else if (row.size() != table.columns.size()) {
      *error = QStringLiteral("row %1 has %2 fields instead of %3")
                   .arg(table.rows.size() + 1)
                   .arg(row.size())
                   .arg(table.columns.size());
      return false;
    } else {
      table.rows.push_back(row);
    }
    row.clear();
    return true;
  };
  const qsizetype size = csv.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char c = csv[i];
    // Inside quotes every byte, line breaks included, belongs to the field. A doubled quote adds
    // one quote and skips the second, and a single quote closes the quoting.
    if (inQuotes) {
      if (c != '"')
        field += c;
      else if (i + 1 < size && csv[i + 1] == '"')
        field += csv[++i];
      else
        inQuotes = false;
    } else if (c == '"' && field.isEmpty() && !quoted) {
      // Only a quote as a field's first byte opens quoting; a quote later in a bare field, or
      // after the closing quote, falls through and is kept as text.
      quoted = inQuotes = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\n') {
      if (!endRow())
        return std::nullopt;
    } else if (c != '\r' || quoted) {
      // A carriage return is dropped so that CRLF lines parse like LF lines, but after a closing
      // quote it is kept in the field.
      field += c;
    }
  }
  if (inQuotes) {
    *error = QStringLiteral("a quoted field does not end");
    return std::nullopt;
  }
  // A last row without a final line break is still ended, while a trailing newline leaves nothing
  // pending and adds no empty row.
  if ((!field.isEmpty() || quoted || !row.isEmpty()) && !endRow())
    return std::nullopt;
  // Empty input leaves header set, and an empty or NULL header field gives an empty column name;
  // both are rejected.
  if (header || table.columns.isEmpty() || table.columns.contains(QString())) {
    *error = QStringLiteral("no column names");
    return std::nullopt;
  }
  return table;
}

std::optional<AccessTable> readAccessTable(const QString &path, const QString &table, QString *error) {
  // Both tools are looked up on PATH first, so a missing mdbtools gets its own message rather than
  // a launch failure.
  const QString tables = QStandardPaths::findExecutable(QStringLiteral("mdb-tables"));
  const QString exporter = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
  if (tables.isEmpty() || exporter.isEmpty()) {
    *error = QStringLiteral("the Access reader mdb-export (package mdbtools) is not installed");
    return std::nullopt;
  }
  if (!QFileInfo(path).isFile()) {
    *error = QStringLiteral("file not found");
    return std::nullopt;
  }
  // An absolute path can never be taken for an option.
  const QString file = QFileInfo(path).absoluteFilePath();
  // mdb-tables -1 lists one table name per line; a timeout or a nonzero exit is taken to mean the
  // file is no Access database.
  const ToolRun listing = runTool(tables, {QStringLiteral("-1"), file});
  if (!listing.finished || listing.exitCode != 0) {
    *error = QStringLiteral("not an Access database");
    return std::nullopt;
  }
  QString name;
  // The last line that matches without regard to case wins, and the export uses the database's own
  // spelling of the name.
  for (const QString &line : QString::fromUtf8(listing.output).split(QLatin1Char('\n')))
    if (line.trimmed().compare(table, Qt::CaseInsensitive) == 0)
      name = line.trimmed();
  if (name.isEmpty()) {
    *error = QStringLiteral("the database has no table ") + table;
    return std::nullopt;
  }
  const QString dateTime = QStringLiteral("%Y-%m-%d %H:%M:%S"); // kDateTimeFormat
  // -D and -T give dates the layout that accessDateTime reads, and -b strip keeps binary data out
  // of the CSV.
  const ToolRun exported = runTool(exporter, {QStringLiteral("-D"), dateTime, QStringLiteral("-T"), dateTime,
                                              QStringLiteral("-b"), QStringLiteral("strip"), file, name});
  if (!exported.finished || exported.exitCode != 0) {
    *error = QStringLiteral("the table %1 cannot be read").arg(name) +
             (exported.errors.isEmpty() ? QString() : QStringLiteral(": ") + exported.errors);
    return std::nullopt;
  }
  std::optional<AccessTable> parsed = parseAccessExport(exported.output, error);
  // The table name goes in front of the parser's reason, e.g. "the table T cannot be read: row 1
  // has 3 fields instead of 4".
  if (!parsed)
    *error = QStringLiteral("the table %1 cannot be read: ").arg(name) + *error;
  return parsed;
}

} // namespace voxtrel
