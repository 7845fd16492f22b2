/*
 * Brings one local table and its cloud table into step in two passes inside one local transaction.
 * The first pass reads the cloud records of the user ids and, for each key, inserts missing ones
 * locally or replaces the side with the older `Stand`; the second reads the cloud again and
 * uploads local records that are newer or new, or marks as deleted those that carry a state mark
 * but have no cloud copy. Work goes in batches of kBatchRecords records, each a cloud transaction
 * paired with a local savepoint and committed cloud first. Every step stops at the first failure,
 * leaving its reason in error_.
 */
#include "cloud/CloudTableSync.h"

#include "cloud/CloudStand.h"
#include "cloud/CloudUserIds.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace voxtrel {
namespace {

QString quoted(const QString &identifier) { return QLatin1Char('`') + identifier + QLatin1Char('`'); }

// Example: 3 gives "?,?,?"; 0 gives an empty string.
QString placeholders(qsizetype count) {
  QStringList marks;
  for (qsizetype i = 0; i < count; ++i)
    marks << QStringLiteral("?");
  return marks.join(QLatin1Char(','));
}

QString keyOf(const QSqlRecord &record, const QString &column) { return record.value(column).toString(); }

// The server hands text in a binary collation over as bytes; the tables hold
// no binary data, so every such value is UTF-8 text.
QVariant textValue(const QVariant &value) {
  if (value.metaType().id() == QMetaType::QByteArray && !value.isNull())
    return QString::fromUtf8(value.toByteArray());
  return value;
}

} // namespace

struct CloudTableSync::CloudEntry {
  QVariant id;
  QVariant stand;
};

CloudTableSync::CloudTableSync(const QSqlDatabase &local, const QSqlDatabase &cloud, CloudTableSpec spec,
                               SqlCondition users)
    : local_(local), cloud_(cloud), spec_(std::move(spec)), users_(std::move(users)) {}

// Always false, so callers can return its result directly.
bool CloudTableSync::fail(const QString &what, const QString &reason) {
  error_ = what + QStringLiteral(": ") + reason;
  return false;
}

bool CloudTableSync::execute(QSqlQuery &query, const QString &what) {
  if (query.exec())
    return true;
  return fail(what, query.lastError().text());
}

// A failed prepare reports the prepare error; a failed exec goes through execute.
bool CloudTableSync::runPrepared(QSqlDatabase &db, const QString &text, const QVariantList &values,
                                 const QString &what) {
  QSqlQuery query(db);
  if (!prepareWith(query, text, values))
    return fail(what, query.lastError().text());
  return execute(query, what);
}

// The savepoint nests in the local transaction that run opened; if it fails the cloud transaction
// is rolled back so neither side stays open alone.
bool CloudTableSync::beginBatch() {
  if (!cloud_.transaction())
    return fail(QStringLiteral("cloud transaction"), cloud_.lastError().text());
  QSqlQuery savepoint(local_);
  if (!savepoint.exec(QStringLiteral("SAVEPOINT cloud_batch"))) {
    cloud_.rollback();
    return fail(QStringLiteral("local savepoint"), savepoint.lastError().text());
  }
  batchOpen_ = true;
  inBatch_ = 0;
  return true;
}

// Without an open batch this returns true, so the passes and run's error path can call it freely.
bool CloudTableSync::endBatch() {
  if (!batchOpen_)
    return true;
  // The cloud first: should the local side fail after it, the next run finds
  // both copies equal, never a local mark without its cloud copy.
  if (!cloud_.commit()) {
    fail(QStringLiteral("cloud commit"), cloud_.lastError().text());
    abandonBatch();
    return false;
  }
  // Cleared before the release: once the cloud has committed, a failed release must not let
  // abandonBatch roll the local side back.
  batchOpen_ = false;
  QSqlQuery release(local_);
  return release.exec(QStringLiteral("RELEASE cloud_batch")) ||
         fail(QStringLiteral("local release"), release.lastError().text());
}

// Undoes both sides of the open batch; the results of the local statements are not checked.
void CloudTableSync::abandonBatch() {
  if (!batchOpen_)
    return;
  batchOpen_ = false;
  cloud_.rollback();
  QSqlQuery undo(local_);
  undo.exec(QStringLiteral("ROLLBACK TO cloud_batch"));
  undo.exec(QStringLiteral("RELEASE cloud_batch"));
}

// The record that brings inBatch_ to kBatchRecords commits the batch and opens the next, which
// restarts the count at 0.
bool CloudTableSync::step() {
  if (betweenSteps_)
    betweenSteps_();
  return ++inBatch_ < kBatchRecords || (endBatch() && beginBatch());
}

// Each table's first column is taken as its id; only later columns whose name also exists in the
// cloud table are copied, so ids never cross sides. An empty record means the table is missing.
bool CloudTableSync::prepareColumns() {
  const QSqlRecord localColumns = local_.record(spec_.localTable);
  const QSqlRecord cloudColumns = cloud_.record(spec_.cloudTable);
  if (localColumns.isEmpty())
    return fail(QStringLiteral("local table %1").arg(spec_.localTable), QStringLiteral("missing"));
  if (cloudColumns.isEmpty())
    return fail(QStringLiteral("cloud table %1").arg(spec_.cloudTable), QStringLiteral("missing"));
  localIdColumn_ = localColumns.fieldName(0);
  cloudIdColumn_ = cloudColumns.fieldName(0);
  copyColumns_.clear();
  for (int i = 1; i < localColumns.count(); ++i)
    if (cloudColumns.contains(localColumns.fieldName(i)))
      copyColumns_ << localColumns.fieldName(i);
  for (const QString &needed : {spec_.keyColumn, spec_.markColumn, spec_.userIdColumn, QStringLiteral("Stand")})
    if (!localColumns.contains(needed) || !cloudColumns.contains(needed))
      return fail(QStringLiteral("column %1").arg(needed), QStringLiteral("missing on one side"));
  return true;
}

bool CloudTableSync::run() {
  // Reset so one object can run more than once.
  counts_ = {};
  error_.clear();
  if (!prepareColumns())
    return false;
  if (!local_.transaction())
    return fail(QStringLiteral("local transaction"), local_.lastError().text());
  // localToCloud runs only after cloudToLocal succeeded.
  const bool ok = cloudToLocal() && localToCloud();
  if (!ok)
    abandonBatch();
  // The batches that reached the cloud stay done locally as well.
  if (!local_.commit()) {
    local_.rollback();
    // When a pass already failed, its error text is kept rather than replaced by the commit's.
    return ok ? fail(QStringLiteral("local commit"), local_.lastError().text()) : false;
  }
  return ok;
}

bool CloudTableSync::cloudToLocal() {
  QSqlQuery cloudQuery(cloud_);
  cloudQuery.setForwardOnly(true);
  if (!prepareWith(cloudQuery, QStringLiteral("SELECT * FROM %1").arg(quoted(spec_.cloudTable)) + users_.text,
                   users_.values))
    return fail(QStringLiteral("cloud query"), cloudQuery.lastError().text());
  if (!execute(cloudQuery, QStringLiteral("cloud query")))
    return false;
  // All cloud records are read into memory before the local query starts.
  QList<QSqlRecord> cloudRecords;
  while (cloudQuery.next())
    cloudRecords << cloudQuery.record();

  QSqlQuery localQuery(local_);
  localQuery.setForwardOnly(true);
  if (!localQuery.exec(QStringLiteral("SELECT * FROM %1").arg(quoted(spec_.localTable))))
    return fail(QStringLiteral("local query"), localQuery.lastError().text());
  // Several local records may share a key; each is compared with the cloud record on its own.
  QMultiHash<QString, QSqlRecord> localByKey;
  while (localQuery.next()) {
    const QSqlRecord record = localQuery.record();
    localByKey.insert(keyOf(record, spec_.keyColumn), record);
  }
  localQuery.finish();

  if (!beginBatch())
    return false;
  for (const QSqlRecord &cloudRecord : std::as_const(cloudRecords)) {
    const QString key = keyOf(cloudRecord, spec_.keyColumn);
    const QList<QSqlRecord> matches = localByKey.values(key);
    // A cloud key without a local record is downloaded and marked synced.
    if (matches.isEmpty()) {
      if (!insertLocal(cloudRecord, kMarkSynced))
        return false;
      ++counts_.downloaded;
    }
    for (const QSqlRecord &localRecord : matches) {
      const int order =
          compareStand(cloudRecord.value(QStringLiteral("Stand")), localRecord.value(QStringLiteral("Stand")));
      // Equal times leave both copies as they are.
      if (order > 0) {
        if (!replaceLocal(localRecord.value(localIdColumn_), cloudRecord))
          return false;
        ++counts_.localReplaced;
      } else if (order < 0) {
        if (!replaceCloud(cloudRecord.value(cloudIdColumn_), localRecord))
          return false;
        ++counts_.cloudReplaced;
      }
    }
    // Called for every cloud record, changed or not, so batch size counts records handled.
    if (!step())
      return false;
  }
  return endBatch();
}

bool CloudTableSync::localToCloud() {
  // The cloud as it is after the first pass: key -> id and time.
  QSqlQuery cloudQuery(cloud_);
  cloudQuery.setForwardOnly(true);
  if (!prepareWith(cloudQuery,
                   QStringLiteral("SELECT %1, %2, Stand FROM %3")
                           .arg(quoted(cloudIdColumn_), quoted(spec_.keyColumn), quoted(spec_.cloudTable)) +
                       users_.text,
                   users_.values))
    return fail(QStringLiteral("cloud query"), cloudQuery.lastError().text());
  if (!execute(cloudQuery, QStringLiteral("cloud query")))
    return false;
  QHash<QString, CloudEntry> cloudByKey;
  while (cloudQuery.next()) {
    const QString key = cloudQuery.value(1).toString();
    // Only the first cloud record of a key is kept when the server holds duplicates.
    if (!cloudByKey.contains(key))
      cloudByKey.insert(key, {cloudQuery.value(0), cloudQuery.value(2)});
  }

  QSqlQuery localQuery(local_);
  localQuery.setForwardOnly(true);
  if (!localQuery.exec(
          QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoted(spec_.localTable), quoted(localIdColumn_))))
    return fail(QStringLiteral("local query"), localQuery.lastError().text());
  // The user ids of the condition, as text, for the optional local filter.
  QSet<QString> ids;
  for (const QVariant &id : std::as_const(users_.values))
    ids.insert(id.toString());
  QList<QSqlRecord> pass;
  while (localQuery.next()) {
    const QSqlRecord record = localQuery.record();
    // Records marked deleted locally are never sent.
    if (record.value(spec_.markColumn).toString() == kMarkDeleted)
      continue;
    if (spec_.localPassByUserIds && !ids.contains(record.value(spec_.userIdColumn).toString()))
      continue;
    pass << record;
  }
  localQuery.finish();
  // The pass stops once it has handled the limit, and says so then, also
  // when no record was left over.
  counts_.limitReached = pass.size() >= kCloudPassLimit;
  if (counts_.limitReached)
    pass.resize(kCloudPassLimit);

  if (!beginBatch())
    return false;
  for (const QSqlRecord &localRecord : std::as_const(pass)) {
    const QVariant localId = localRecord.value(localIdColumn_);
    const auto found = cloudByKey.constFind(keyOf(localRecord, spec_.keyColumn));
    if (found != cloudByKey.cend()) {
      // Only a newer local copy is sent; older ones were settled by the first pass.
      if (compareStand(localRecord.value(QStringLiteral("Stand")), found->stand) > 0) {
        if (!replaceCloud(found->id, localRecord))
          return false;
        ++counts_.cloudReplaced;
      }
    } else if (!localRecord.value(spec_.markColumn).toString().isEmpty()) {
      if (!setLocalMark(localId, kMarkDeleted))
        return false;
      ++counts_.trashed;
    } else {
      // A new record: uploaded, then marked synced.
      if (!insertCloud(localRecord) || !setLocalMark(localId, kMarkSynced))
        return false;
      ++counts_.uploaded;
    }
    if (!step())
      return false;
  }
  return endBatch();
}

// The mark column gets the given mark and `Stand` whole seconds; other values pass through
// textValue.
bool CloudTableSync::insertLocal(const QSqlRecord &source, const QString &mark) {
  QStringList columns;
  QVariantList values;
  for (const QString &column : std::as_const(copyColumns_)) {
    columns << quoted(column);
    if (column.compare(spec_.markColumn, Qt::CaseInsensitive) == 0)
      values << mark;
    else if (column.compare(QStringLiteral("Stand"), Qt::CaseInsensitive) == 0)
      values << standValue(source.value(column));
    else
      values << textValue(source.value(column));
  }
  return runPrepared(local_,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quoted(spec_.localTable), columns.join(QLatin1Char(',')), placeholders(columns.size())),
                     values, QStringLiteral("local insert"));
}

// Local values go up as they are apart from `Stand`, the mark column included.
bool CloudTableSync::insertCloud(const QSqlRecord &source) {
  QStringList columns;
  QVariantList values;
  for (const QString &column : std::as_const(copyColumns_)) {
    columns << quoted(column);
    if (column.compare(QStringLiteral("Stand"), Qt::CaseInsensitive) == 0)
      values << standValue(source.value(column));
    else
      values << source.value(column);
  }
  return runPrepared(cloud_,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quoted(spec_.cloudTable), columns.join(QLatin1Char(',')), placeholders(columns.size())),
                     values, QStringLiteral("cloud insert"));
}

bool CloudTableSync::setLocalMark(const QVariant &localId, const QString &mark) {
  return runPrepared(local_,
                     QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                         .arg(quoted(spec_.localTable), quoted(spec_.markColumn), quoted(localIdColumn_)),
                     {mark, localId}, QStringLiteral("local state mark"));
}

// Delete and insert without the id column, the record's own id is not carried over.
bool CloudTableSync::replaceLocal(const QVariant &localId, const QSqlRecord &cloudRecord) {
  // The record was exchanged now; a copy that the cloud keeps in the trash stays there.
  const QString mark = cloudRecord.value(spec_.markColumn).toString() == kMarkDeleted ? kMarkDeleted : kMarkSynced;
  return runPrepared(
             local_,
             QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(spec_.localTable), quoted(localIdColumn_)),
             {localId}, QStringLiteral("local delete")) &&
         insertLocal(cloudRecord, mark);
}

bool CloudTableSync::replaceCloud(const QVariant &cloudId, const QSqlRecord &localRecord) {
  if (!runPrepared(cloud_,
                   QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(spec_.cloudTable), quoted(cloudIdColumn_)),
                   {cloudId}, QStringLiteral("cloud delete")) ||
      !insertCloud(localRecord))
    return false;
  // Exchanged: from now on a copy missing in the cloud means it was deleted there.
  const QString mark = localRecord.value(spec_.markColumn).toString();
  // Short-circuit: a record already marked deleted or synced keeps its mark; any other gets the
  // synced mark.
  return mark == kMarkDeleted || mark == kMarkSynced || setLocalMark(localRecord.value(localIdColumn_), kMarkSynced);
}

} // namespace voxtrel
