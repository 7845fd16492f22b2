#pragma once
// "Test connection" of the setup: logs in with a cloud login and says in
// plain words what stands in the way, down to the tables the
// synchronisation needs.
#include "cloud/CloudConnection.h"

#include <QStringList>

namespace voxtrel {

enum class CloudCheckOutcome {
  Ready,           // logged in, every table there
  NoDriver,        // the program's MySQL driver is missing
  HostUnreachable, // no server answers at that address and port
  LoginRefused,    // the server refused the user or the password
  DatabaseMissing, // the server has no such database (or the user may not see it)
  TablesMissing,   // logged in, but tables are missing: they can be created
  Failed,          // anything else; the detail has the server's words
};

struct CloudCheck {
  CloudCheckOutcome outcome = CloudCheckOutcome::Failed;
  QStringList missingTables;
  QString detail;
};

CloudCheck checkCloudConnection(const CloudAccount &account);

// What the user reads about the check.
QString cloudCheckText(const CloudCheck &check, const CloudAccount &account);

} // namespace voxtrel
