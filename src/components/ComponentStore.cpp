/*
 * Keeps the articles in the SQLite table "parts" through its own named Qt connection, mapping rows
 * to Article values and back in a fixed column order. All reads go through select with positional
 * values bound by prepareWith, and single-statement writes go through exec; both keep the last
 * error for lastError. open must succeed before any query, and it accepts only an existing file
 * whose table has every expected column. createWithExamples builds a new file on a temporary
 * connection of its own.
 */
#include "components/ComponentStore.h"

#include "base/Paths.h"
#include "cloud/CloudStand.h"
#include "components/ExampleArticles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace voxtrel {
namespace {

// The order here is the index order that articleFrom reads: ID is 0 and MATERIAL is 12.
const QString kColumns =
    QStringLiteral("ID, OrderId, Type, Note, Price, Vendor, www, R_W, L, C, Stand, UserId, MATERIAL");

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE parts (ID INTEGER PRIMARY KEY AUTOINCREMENT, OrderId TEXT, Type TEXT, Note TEXT, "
    "Price REAL, Vendor TEXT, www TEXT, R_W REAL, L REAL, C REAL, Stand DATETIME, UserId TEXT, MATERIAL TEXT)");

// Qt connections are keyed by name, so each store and each temporary connection needs its own; the
// atomic counter keeps the names distinct across threads.
QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("voxtrel-parts-%1").arg(++counter);
}

Article articleFrom(const QSqlQuery &query) {
  Article a;
  a.id = query.value(0).toLongLong();
  a.orderId = query.value(1).toString();
  a.type = query.value(2).toString();
  a.note = query.value(3).toString();
  a.price = query.value(4).toDouble();
  a.vendor = query.value(5).toString();
  a.www = query.value(6).toString();
  a.rw = query.value(7).toDouble();
  a.l = query.value(8).toDouble();
  a.c = query.value(9).toDouble();
  a.stand = standValue(query.value(10));
  a.userId = query.value(11).toString();
  // A NULL mark reads as an empty string.
  a.material = query.value(12).toString();
  return a;
}

// The twelve values follow the INSERT and UPDATE column lists, without ID; an empty mark is bound
// as NULL.
QVariantList valuesOf(const Article &a) {
  return {a.orderId, a.type, a.note, a.price, a.vendor, a.www,
          a.rw,      a.l,    a.c,    a.stand, a.userId, a.material.isEmpty() ? QVariant() : QVariant(a.material)};
}

} // namespace

QString defaultComponentFile() {
  return documentsFolder() + QStringLiteral("Voxtrel") + QDir::separator() + QStringLiteral("database") +
         QDir::separator() + kComponentFileName;
}

// One placeholder per id, joined with OR, with the values in the same order; e.g. {"0","u7"} gives
// " ( USerID = ? )  OR  ( USerID = ? ) " bound to "0" and "u7". SQLite matches column names
// case-insensitively, so USerID finds UserId.
SqlCondition BuildFilterUserIDString(const QStringList &userIds) {
  SqlCondition condition;
  QStringList parts;
  for (const QString &id : userIds) {
    parts << QStringLiteral(" ( USerID = ? ) ");
    condition.values << id;
  }
  condition.text = parts.join(QStringLiteral(" OR "));
  return condition;
}

ComponentStore::ComponentStore() : name_(nextConnectionName()) {}

ComponentStore::~ComponentStore() {
  // The handle is released before removeDatabase, because Qt keeps a connection that is still
  // referenced.
  close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

bool ComponentStore::createWithExamples(const QString &path, QString *error) {
  if (QFile::exists(path)) {
    if (error)
      *error = QStringLiteral("file exists");
    return false;
  }
  // The folder is created first; the SQLite driver would not create missing folders.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    if (error)
      *error = QStringLiteral("can not create the folder");
    return false;
  }
  bool ok = false;
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ok = db.open() && db.transaction();
    QSqlQuery query(db);
    ok = ok && query.exec(kCreateTable) &&
         query.prepare(QStringLiteral("INSERT INTO parts (OrderId, Type, Note, Price, Vendor, www, R_W, L, C, Stand, "
                                      "UserId, MATERIAL) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    // One fixed time for every copy of the examples, so that the copies of
    // different users compare equal in the cloud.
    const QDateTime examplesStand(QDate(2026, 1, 1), QTime(0, 0));
    const QList<Article> examples = exampleArticles();
    for (qsizetype i = 0; ok && i < examples.size(); ++i) {
      Article a = examples[i];
      a.stand = examplesStand;
      for (const QVariant &value : valuesOf(a))
        query.addBindValue(value);
      ok = query.exec();
    }
    // The query's error is preferred, because it names the failing statement; otherwise the
    // connection's error is used.
    if (!ok && error)
      *error = query.lastError().isValid() ? query.lastError().text() : db.lastError().text();
    ok = ok && db.commit();
    query.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (!ok)
    QFile::remove(path); // never leave half a database behind
  return ok;
}

bool ComponentStore::open(const QString &path) {
  close();
  path_ = path;
  // SQLite would create an empty file at a missing path, so a missing file is refused before
  // opening.
  if (!QFile::exists(path)) {
    error_ = QStringLiteral("file not found");
    return false;
  }
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db_.setDatabaseName(path);
  if (!db_.open()) {
    error_ = db_.lastError().text();
    return false;
  }
  QSqlQuery probe(db_);
  // Probes every expected column, so a file without the table, or with an older table missing a
  // column, is refused and closed.
  if (!probe.exec(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM parts LIMIT 1"))) {
    error_ = probe.lastError().text();
    probe.finish();
    db_.close();
    return false;
  }
  error_.clear();
  return true;
}

void ComponentStore::close() {
  if (db_.isValid())
    db_.close();
}

std::optional<QList<Article>> ComponentStore::select(const QString &where, const QVariantList &values) {
  QSqlQuery query(db_);
  // Forward-only suits the single pass below and avoids caching rows.
  query.setForwardOnly(true);
  if (!prepareWith(query, QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM parts ") + where, values) ||
      !query.exec()) {
    error_ = query.lastError().text();
    return std::nullopt;
  }
  QList<Article> found;
  while (query.next())
    found << articleFrom(query);
  return found;
}

bool ComponentStore::exec(const QString &text, const QVariantList &values) {
  QSqlQuery query(db_);
  if (prepareWith(query, text, values) && query.exec())
    return true;
  error_ = query.lastError().text();
  return false;
}

std::optional<QList<Article>> ComponentStore::articles(ArticleView view, const QStringList &userIds,
                                                       ArticleOrder order) {
  const SqlCondition users = BuildFilterUserIDString(userIds);
  // In SQL, NULL <> 'DEL' is not true, so records with no mark need the explicit "is NULL".
  const QString state = view == ArticleView::Trash
                            ? QStringLiteral(" and (MATERIAL='DEL') ")
                            : QStringLiteral(" and ( (MATERIAL<>'DEL') or (material is NULL) ) ");
  // With no user ids, the condition "1" selects the records of every user.
  const QString who = users.isEmpty() ? QStringLiteral("1") : users.text;
  return select(QStringLiteral("WHERE ( ") + who + QStringLiteral(" )") + state +
                    (order == ArticleOrder::Added ? QStringLiteral("ORDER BY ID")
                                                  : QStringLiteral("ORDER BY OrderId COLLATE NOCASE")),
                users.values);
}

std::optional<Article> ComponentStore::byOrderId(const QString &orderId) {
  // When codes repeat, the oldest record (lowest ID) is returned.
  const auto found = select(QStringLiteral("WHERE OrderId = ? ORDER BY ID LIMIT 1"), {orderId});
  if (!found || found->isEmpty())
    return std::nullopt;
  return found->front();
}

std::optional<Article> ComponentStore::byId(qint64 id) {
  const auto found = select(QStringLiteral("WHERE ID = ?"), {id});
  if (!found || found->isEmpty())
    return std::nullopt;
  return found->front();
}

bool ComponentStore::orderIdTaken(const QString &orderId, qint64 exceptId) {
  const auto found = select(QStringLiteral("WHERE OrderId = ? AND ID <> ? LIMIT 1"), {orderId, exceptId});
  // Leaving out exceptId lets a record be saved under its own unchanged code.
  return !found || !found->isEmpty(); // a store error counts as taken: nothing is written
}

bool ComponentStore::insert(Article &article) {
  QSqlQuery query(db_);
  if (!prepareWith(query,
                   QStringLiteral("INSERT INTO parts (OrderId, Type, Note, Price, Vendor, www, R_W, L, C, Stand, "
                                  "UserId, MATERIAL) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                   valuesOf(article)) ||
      !query.exec()) {
    error_ = query.lastError().text();
    return false;
  }
  // The caller's article gets the new row id, which callers use to find the record again.
  article.id = query.lastInsertId().toLongLong();
  return true;
}

bool ComponentStore::update(const Article &article) {
  QVariantList values = valuesOf(article);
  // The id goes last to fill the WHERE placeholder after the twelve SET values.
  values << article.id;
  return exec(QStringLiteral("UPDATE parts SET OrderId = ?, Type = ?, Note = ?, Price = ?, Vendor = ?, www = ?, "
                             "R_W = ?, L = ?, C = ?, Stand = ?, UserId = ?, MATERIAL = ? WHERE ID = ?"),
              values);
}

bool ComponentStore::setMaterial(qint64 id, const QString &material) {
  return exec(QStringLiteral("UPDATE parts SET MATERIAL = ? WHERE ID = ?"),
              {material.isEmpty() ? QVariant() : QVariant(material), id});
}

bool ComponentStore::remove(qint64 id) { return exec(QStringLiteral("DELETE FROM parts WHERE ID = ?"), {id}); }

} // namespace voxtrel
