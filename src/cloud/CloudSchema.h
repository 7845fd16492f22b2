#pragma once
// The tables on the cloud server: `speaker` and `article` mirror the local
// driver and article tables column for column, `files` holds the shared
// project files. Keys compare exactly (binary collation), as the local
// stores do.
#include <QSqlDatabase>
#include <QStringList>

namespace voxtrel {

// CREATE TABLE IF NOT EXISTS statements, one per table.
QStringList cloudServerTableStatements();

// Runs them on an open cloud connection; false with the server's reason.
bool createCloudServerTables(QSqlDatabase &cloud, QString *error);

} // namespace voxtrel
