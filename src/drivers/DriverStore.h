#pragma once
// The local driver store: one SQLite file with the table `speaker`. Every
// value enters a statement as a bound parameter.
#include "cloud/SqlCondition.h"
#include "drivers/SpeakerTable.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxtrel {

// What the driver list shows of one record.
struct DriverListEntry {
  qint64 id = 0;
  QString name;
  QString type;
  QString manufacturer;
  QString vas;
  QString qts;
  QString price;
  QString userId;
  QString stateMark; // MEMSICKE
};

class DriverStore {
public:
  DriverStore();
  ~DriverStore();
  DriverStore(const DriverStore &) = delete;
  DriverStore &operator=(const DriverStore &) = delete;

  // Opens an existing store file and checks that it holds the table
  // `speaker`. A missing file is never created here.
  bool open(const QString &path);
  void close();
  bool isOpen() const;
  QString path() const { return path_; }
  // The last store error, for messages.
  QString lastError() const { return lastError_; }
  // The connection, for the cloud synchronisation of the same table.
  QSqlDatabase database() const;

  // Creates a new store file with the table and the maker's example drivers.
  // Fails (and leaves nothing behind) when the file exists or cannot be written.
  static bool createWithExamples(const QString &path, QString *error = nullptr);

  // The table's column names in table order.
  QStringList columnNames() const;

  // "SELECT ... FROM speaker" + where + " order by " + orderBy (when given),
  // the rows from `offset` on, at most `limit` of them (-1: all).
  std::optional<std::vector<DriverListEntry>> select(const SqlCondition &where, const QString &orderBy,
                                                     qint64 limit = -1, qint64 offset = 0);
  // How many rows select(where, ...) gives in all.
  std::optional<qint64> count(const SqlCondition &where);
  // An index on a column that views and filters select by (made once per
  // store file, when the file can be written; a read-only store goes
  // without). The list's order has its index on BEZ from the start.
  void ensureIndex(const QString &column);
  // The full record, keyed by lower-case column names.
  std::optional<DriverColumns> record(qint64 id);
  // The first record (in id order) named exactly `name`; nullopt when there
  // is none or the store cannot be read.
  std::optional<DriverColumns> recordNamed(const QString &name);
  // Ids of the records whose column equals the value (exact), in id order.
  std::optional<std::vector<qint64>> idsWhere(const QString &column, const QVariant &value);
  // Ids of the records whose column begins with the text (exact case), in
  // the order of `orderColumn`.
  std::optional<std::vector<qint64>> idsStartingWith(const QString &column, const QString &text,
                                                     const QString &orderColumn);
  // Distinct values of a column; empty values included as "".
  QStringList distinctValues(const QString &column);

  std::optional<qint64> insert(const DriverColumns &values);
  bool update(qint64 id, const DriverColumns &values);
  bool setStateMark(qint64 id, const QString &mark);
  // Replaces every record by the given ones in one transaction: on any error
  // the table stays exactly as it was. Keys are assigned anew.
  bool replaceAll(const std::vector<DriverColumns> &records);
  bool remove(qint64 id);

  // The statement text of the last select (with "?" for the bound values).
  QString lastStatement() const { return lastStatement_; }

private:
  bool exec(class QSqlQuery &query);
  // Ids of the records meeting the condition (with its order), values bound in order.
  std::optional<std::vector<qint64>> ids(const QString &condition, const QVariantList &values);

  QString connection_;
  QString path_;
  QString lastError_;
  QString lastStatement_;
  QSet<QString> indexed_; // columns whose index was made or tried
};

} // namespace voxtrel
