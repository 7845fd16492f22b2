/*
 * Reads and writes the driver records of one SQLite file through a named Qt SQL connection that
 * each DriverStore owns. open checks the file and probes the speaker table before the store counts
 * as open, then tries the indexes the list views rely on. close drops the connection, and every
 * query method fetches it anew through database(). Column names from callers pass through
 * identifier, so only columns the table knows reach a statement text, while values are bound.
 * Failures return false or nullopt and leave a message in lastError_, and select also keeps its
 * statement text in lastStatement_.
 */
#include "drivers/DriverStore.h"

#include "base/SqlTransaction.h"
#include "base/TextCatalog.h"
#include "drivers/ExampleDrivers.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace voxtrel {
namespace {

// The order here is the order select reads the values back, by position 0 to 8, into
// DriverListEntry.
const QString kListColumns = QStringLiteral("ID, BEZ, KAT, FIRMA, Vas, qts, Preis1, UserID, MEMSICKE");

// NULL becomes an empty QString, so list fields and distinct values show nothing rather than a
// null text.
QString text(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

// A quoted identifier of a column that the table is known to have.
QString identifier(const QString &column) {
  // speakerColumnName gives the table's spelling of a known column or an empty text; every caller
  // treats the empty result as an unknown column.
  const QString known = speakerColumnName(column);
  return known.isEmpty() ? QString() : QLatin1Char('"') + known + QLatin1Char('"');
}

QSqlDatabase openConnection(const QString &name, const QString &path) {
  // addDatabase registers the connection under the given name and replaces one of the same name,
  // so callers pass unique names.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(path);
  // A store locked by another program fails after a short wait instead of
  // freezing the window. A file without write permission is opened read-only
  // (even for an administrator), so that it stays untouched.
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500");
  const QFileInfo info(path);
  if (info.exists() && !(info.permissions() & QFile::WriteOwner))
    options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  db.setConnectOptions(options);
  // The result of open is not checked here; callers test isOpen on the returned handle.
  db.open();
  return db;
}

// Inserts the records with every column of the table but the key (absent
// values as NULL) through one prepared statement.
bool insertRecords(QSqlQuery &query, const std::vector<DriverColumns> &records) {
  // The three lists grow together, one entry per non-key column, so the n-th placeholder binds the
  // n-th column.
  QStringList columns, keys, marks;
  for (const SpeakerColumn &column : speakerColumns()) {
    if (column.kind == ColumnKind::Key)
      continue;
    columns << QString::fromLatin1(column.name);
    // Record maps are keyed by lower-case column names, as record() builds them, so the key is
    // lowered to find the value.
    keys << columns.back().toLower();
    marks << QStringLiteral("?");
  }
  if (!query.prepare(QStringLiteral("INSERT INTO speaker (") + columns.join(QLatin1Char(',')) +
                     QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')')))
    return false;
  for (const DriverColumns &record : records) {
    // A record lacking a key yields an empty QVariant, which binds as NULL.
    for (const QString &key : std::as_const(keys))
      query.addBindValue(record.value(key));
    if (!query.exec())
      return false;
  }
  return true;
}

} // namespace

// A random suffix gives each store its own connection name, so several stores can be open at once.
DriverStore::DriverStore() : connection_(QStringLiteral("drivers-") + QUuid::createUuid().toString()) {}

DriverStore::~DriverStore() { close(); }

// Passing false means fetching the handle never reopens a connection that close left closed.
QSqlDatabase DriverStore::database() const { return QSqlDatabase::database(connection_, false); }

bool DriverStore::isOpen() const { return database().isOpen(); }

void DriverStore::close() {
  if (QSqlDatabase::contains(connection_)) {
    // The temporary handle ends with this statement, before removeDatabase, so no copy of the
    // connection is still held when it is removed.
    database().close();
    QSqlDatabase::removeDatabase(connection_);
  }
  path_.clear();
}

bool DriverStore::open(const QString &path) {
  // Any earlier file is closed first, so a failed open leaves the store closed rather than on the
  // old file.
  close();
  // Checked before connecting, because SQLite would create a missing file on open.
  if (!QFileInfo(path).isFile()) {
    lastError_ = QStringLiteral("file not found");
    return false;
  }
  bool ok = false;
  {
    QSqlDatabase db = openConnection(connection_, path);
    if (!db.isOpen()) {
      lastError_ = db.lastError().text();
    } else {
      QSqlQuery probe(db);
      // A one-row probe of ID and BEZ proves the file has a speaker table with those columns
      // without reading the table.
      ok = probe.prepare(QStringLiteral("SELECT ID, BEZ FROM speaker LIMIT 1")) && probe.exec();
      // SQLite reports a foreign file, and a file that another program holds
      // locked, only as a failed statement (often already while preparing).
      if (!ok) {
        const QString code = probe.lastError().nativeErrorCode();
        lastError_ = code == QLatin1String("5") || code == QLatin1String("6") // SQLITE_BUSY, SQLITE_LOCKED
                         ? LookupText(QStringLiteral("the database is locked by another program"), 8515)
                         : QStringLiteral("the file is not a driver database");
      }
    }
  }
  if (!ok) {
    const QString error = lastError_;
    close();
    lastError_ = error;
    return false;
  }
  path_ = path;
  // A newly opened file starts with no indexes tried, so ensureIndex makes or tries each one
  // again.
  indexed_.clear();
  // The columns every view and the filters select by.
  for (const char *column : {"UserID", "FIRMA", "KAT"})
    ensureIndex(QString::fromLatin1(column));
  return true;
}

bool DriverStore::exec(QSqlQuery &query) {
  if (query.exec())
    return true;
  lastError_ = query.lastError().text();
  return false;
}

bool DriverStore::createWithExamples(const QString &path, QString *error) {
  auto fail = [&](const QString &why) {
    if (error)
      *error = why;
    return false;
  };
  // An existing file is never overwritten or extended.
  if (QFileInfo::exists(path))
    return fail(QStringLiteral("file exists"));
  // A separate connection under its own name, independent of any store that is open.
  const QString name = QStringLiteral("drivers-create-") + QUuid::createUuid().toString();
  bool ok = false;
  QString why;
  {
    QSqlDatabase db = openConnection(name, path);
    // Each step runs only if every step before it succeeded, and all of them run inside one
    // transaction.
    ok = db.isOpen() && db.transaction();
    QSqlQuery query(db);
    ok = ok && query.exec(speakerTableDefinition()) &&
         query.exec(QStringLiteral("CREATE INDEX speaker_bez ON speaker (BEZ)"));
    ok = ok && insertRecords(query, exampleDrivers());
    if (!ok)
      why = query.lastError().text().isEmpty() ? db.lastError().text() : query.lastError().text();
    ok = ok && db.commit();
    // Finishing the query and closing the handle before the block ends lets removeDatabase drop
    // the connection with no query still active.
    query.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (!ok) {
    // The partial file is deleted, so a failure leaves nothing behind.
    QFile::remove(path);
    return fail(why);
  }
  return true;
}

QStringList DriverStore::columnNames() const {
  QStringList names;
  const QSqlRecord record = database().record(QStringLiteral("speaker"));
  for (int i = 0; i < record.count(); ++i)
    names << record.fieldName(i);
  return names;
}

std::optional<std::vector<DriverListEntry>> DriverStore::select(const SqlCondition &where, const QString &orderBy,
                                                                qint64 limit, qint64 offset) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  // The list shows numbers as text: let the store hand them over as text.
  query.setNumericalPrecisionPolicy(QSql::HighPrecision);
  lastStatement_ = QStringLiteral("SELECT ") + kListColumns + QStringLiteral(" FROM speaker ") + where.text;
  if (!orderBy.isEmpty())
    lastStatement_ += QStringLiteral(" order by ") + orderBy;
  // A part of the rows: the same statement, so the same order.
  const bool part = limit >= 0 || offset > 0;
  if (!query.prepare(part ? lastStatement_ + QStringLiteral(" LIMIT ? OFFSET ?") : lastStatement_)) {
    lastError_ = query.lastError().text();
    return std::nullopt;
  }
  // The condition's values bind first and limit and offset last, matching the order of the
  // placeholders in the text.
  for (const QVariant &value : where.values)
    query.addBindValue(value);
  if (part) {
    query.addBindValue(limit);
    query.addBindValue(offset);
  }
  if (!exec(query))
    return std::nullopt;
  std::vector<DriverListEntry> entries;
  while (query.next()) {
    // Positions follow kListColumns; the id is read as a number, every other field as text.
    entries.push_back({query.value(0).toLongLong(), text(query.value(1)), text(query.value(2)), text(query.value(3)),
                       text(query.value(4)), text(query.value(5)), text(query.value(6)), text(query.value(7)),
                       text(query.value(8))});
  }
  return entries;
}

std::optional<qint64> DriverStore::count(const SqlCondition &where) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  // A failed prepare shows up as a failed exec, which sets lastError_.
  query.prepare(QStringLiteral("SELECT COUNT(*) FROM speaker ") + where.text);
  for (const QVariant &value : where.values)
    query.addBindValue(value);
  if (!exec(query) || !query.next())
    return std::nullopt;
  return query.value(0).toLongLong();
}

namespace {

// The columns of the index for a column that views and filters select by.
// Every one carries the trash mark, so that counting a view reads the index
// alone. Equality on the manufacturer or the type picks few rows: those lead.
// The user ids (a handful of values) and the parameters of the range filter
// follow the mark, so that the planner keeps reading the list in name order
// instead of sorting half the table for its first page.
QString indexColumns(const QString &name) {
  if (name == QLatin1String("FIRMA"))
    return QStringLiteral("FIRMA, MEMSICKE, KAT");
  if (name == QLatin1String("KAT"))
    return QStringLiteral("KAT, MEMSICKE");
  // Example: "UserID" gives the index columns MEMSICKE, "UserID"; FIRMA and KAT get the orders
  // above.
  return QStringLiteral("MEMSICKE, \"%1\"").arg(name);
}

} // namespace

void DriverStore::ensureIndex(const QString &column) {
  const QString name = speakerColumnName(column);
  // Unknown columns are ignored, and each column is handled once per open file.
  if (name.isEmpty() || indexed_.contains(name))
    return;
  // Recorded before the attempt, so a store that refuses the index is not asked again.
  indexed_.insert(name);
  QSqlQuery query(database());
  // A store that cannot be written goes without.
  query.exec(
      QStringLiteral("CREATE INDEX IF NOT EXISTS \"speaker_by_%1\" ON speaker (%2)").arg(name, indexColumns(name)));
}

std::optional<DriverColumns> DriverStore::recordNamed(const QString &name) {
  const std::optional<std::vector<qint64>> found = idsWhere(QStringLiteral("BEZ"), name);
  // idsWhere orders by ID, so the lowest matching id is used; a failed read or no match gives
  // nullopt.
  return found && !found->empty() ? record(found->front()) : std::nullopt;
}

std::optional<DriverColumns> DriverStore::record(qint64 id) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  query.prepare(QStringLiteral("SELECT * FROM speaker WHERE ID = ?"));
  query.addBindValue(id);
  if (!exec(query))
    return std::nullopt;
  if (!query.next()) {
    lastError_ = QStringLiteral("record not found");
    return std::nullopt;
  }
  DriverColumns columns;
  const QSqlRecord record = query.record();
  // Field names are lowered so that callers and insertRecords find values under one spelling.
  for (int i = 0; i < record.count(); ++i)
    columns.insert(record.fieldName(i).toLower(), record.value(i));
  return columns;
}

std::optional<std::vector<qint64>> DriverStore::ids(const QString &condition, const QVariantList &values) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  // The condition is joined into the statement as given; both callers build it only from
  // identifier() results and "?" placeholders.
  query.prepare(QStringLiteral("SELECT ID FROM speaker WHERE ") + condition);
  for (const QVariant &value : values)
    query.addBindValue(value);
  if (!exec(query))
    return std::nullopt;
  std::vector<qint64> found;
  while (query.next())
    found.push_back(query.value(0).toLongLong());
  return found;
}

std::optional<std::vector<qint64>> DriverStore::idsWhere(const QString &column, const QVariant &value) {
  const QString name = identifier(column);
  if (name.isEmpty()) {
    lastError_ = QStringLiteral("unknown column ") + column;
    return std::nullopt;
  }
  return ids(name + QStringLiteral(" = ? ORDER BY ID"), {value});
}

std::optional<std::vector<qint64>> DriverStore::idsStartingWith(const QString &column, const QString &text,
                                                                const QString &orderColumn) {
  // Both names must be known columns. Example: the text "AB" makes the test substr(col, 1, 2) =
  // 'AB', binding the text twice, once for the length and once for the comparison. An empty text
  // matches every row whose column is not NULL.
  const QString name = identifier(column);
  const QString order = identifier(orderColumn);
  if (name.isEmpty() || order.isEmpty()) {
    lastError_ = QStringLiteral("unknown column ") + (name.isEmpty() ? column : orderColumn);
    return std::nullopt;
  }
  // substr rather than LIKE: exact case, and "%" or "_" in the text are plain characters.
  return ids(QStringLiteral("substr(") + name + QStringLiteral(", 1, length(?)) = ? ORDER BY ") + order +
                 QStringLiteral(", ID"),
             {text, text});
}

QStringList DriverStore::distinctValues(const QString &column) {
  const QString name = identifier(column);
  QStringList values;
  // An unknown column gives an empty list without setting lastError_.
  if (name.isEmpty())
    return values;
  QSqlQuery query(database());
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT DISTINCT ") + name + QStringLiteral(" FROM speaker"))) {
    lastError_ = query.lastError().text();
    return values;
  }
  // A NULL is listed as "" through text(), so a column holding both NULL and an empty text lists
  // "" twice.
  while (query.next())
    values << text(query.value(0));
  return values;
}

std::optional<qint64> DriverStore::insert(const DriverColumns &values) {
  QStringList columns, marks;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const QString name = identifier(it.key());
    // Unknown names and the key column are skipped; SQLite assigns the key, which lastInsertId
    // reads back.
    if (name.isEmpty() || speakerColumnKind(it.key()) == ColumnKind::Key)
      continue;
    columns << name;
    marks << QStringLiteral("?");
  }
  QSqlQuery query(database());
  query.prepare(QStringLiteral("INSERT INTO speaker (") + columns.join(QLatin1Char(',')) +
                QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
  // The same test over the same container in the same order as the first loop, so each bound value
  // meets its placeholder.
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    if (!identifier(it.key()).isEmpty() && speakerColumnKind(it.key()) != ColumnKind::Key)
      query.addBindValue(it.value());
  if (!exec(query))
    return std::nullopt;
  return query.lastInsertId().toLongLong();
}

bool DriverStore::update(qint64 id, const DriverColumns &values) {
  QStringList assignments;
  QVariantList bound;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const QString name = identifier(it.key());
    if (name.isEmpty() || speakerColumnKind(it.key()) == ColumnKind::Key)
      continue;
    assignments << name + QStringLiteral(" = ?");
    bound << it.value();
  }
  QSqlQuery query(database());
  query.prepare(QStringLiteral("UPDATE speaker SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ID = ?"));
  for (const QVariant &value : bound)
    query.addBindValue(value);
  // The id binds last, to the placeholder of the WHERE clause.
  query.addBindValue(id);
  if (!exec(query))
    return false;
  // An id with no row still executes without error, so the affected-row count is what reveals a
  // missing record.
  if (query.numRowsAffected() != 1) {
    lastError_ = QStringLiteral("record not found");
    return false;
  }
  return true;
}

bool DriverStore::setStateMark(qint64 id, const QString &mark) {
  // An empty mark is written as NULL, not as an empty text.
  return update(id, {{QStringLiteral("memsicke"), mark.isEmpty() ? QVariant() : QVariant(mark)}});
}

bool DriverStore::replaceAll(const std::vector<DriverColumns> &records) {
  return inTransaction(
      database(),
      [&](QSqlQuery &query) {
        // Both statements run on the query the transaction helper provides, so a failed insert is
        // undone together with the DELETE.
        return query.exec(QStringLiteral("DELETE FROM speaker")) && insertRecords(query, records);
      },
      &lastError_);
}

bool DriverStore::remove(qint64 id) {
  QSqlQuery query(database());
  query.prepare(QStringLiteral("DELETE FROM speaker WHERE ID = ?"));
  query.addBindValue(id);
  // A missing id deletes nothing and still returns true, unlike update.
  return exec(query);
}

} // namespace voxtrel
