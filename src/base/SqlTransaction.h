#pragma once
// All-or-nothing changes of a local store.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

namespace voxtrel {

// Runs `work` with a query on db inside one transaction: committed when work
// returns true, rolled back otherwise (the store then is as it was). False
// with the store's reason when the work or the commit failed.
bool inTransaction(QSqlDatabase db, const std::function<bool(QSqlQuery &)> &work, QString *error);

} // namespace voxtrel
