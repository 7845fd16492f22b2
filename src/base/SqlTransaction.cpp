/*
 * Runs a caller's query work inside one database transaction, committing on success and rolling
 * back on any failure.
 */
#include "base/SqlTransaction.h"

#include <QSqlError>

namespace voxtrel {

bool inTransaction(QSqlDatabase db, const std::function<bool(QSqlQuery &)> &work, QString *error) {
  if (!db.transaction()) {
    *error = db.lastError().text();
    return false;
  }
  bool ok = false;
  {
    QSqlQuery query(db);
    ok = work(query);
    if (!ok)
      *error = query.lastError().text();
  }
  if (ok && db.commit())
    return true;
  if (ok)
    *error = db.lastError().text();
  db.rollback();
  return false;
}

} // namespace voxtrel
