#pragma once
// The import of the earlier product's driver database (a Microsoft Access
// file with the table Speaker): its rows replace every driver of the local
// store, columns matched by name. The copied drivers become the own user's,
// stamped now, their names marked with a leading "*". The whole copy is one
// transaction: when anything fails, the store stays exactly as it was.
#include "base/AccessTable.h"
#include "drivers/SpeakerTable.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace voxtrel {

class DriverDatabase;
class DriverStore;

// The records to store for the rows of an Access Speaker table. nullopt with
// the reason when a number column holds no number or the table has no BEZ.
std::optional<std::vector<DriverColumns>> driversFromAccess(const AccessTable &table, const QString &ownUserId,
                                                            const QDateTime &now, QString *error);

// Reads the file and replaces the store's drivers; returns the number of
// drivers copied, or nullopt with the reason.
std::optional<int> replaceDriversFromAccess(DriverStore &store, const QString &path, const QString &ownUserId,
                                            QString *error);

// The menu action after its question and file choice: replaces the drivers,
// reports a failure ("Error Import Chassis DB" and the reason) and shows all
// drivers in every case.
std::optional<int> importAccessDriverDatabase(DriverDatabase &database, const QString &path);

} // namespace voxtrel
