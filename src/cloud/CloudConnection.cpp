/*
 * Builds the login from the settings and wraps one named Qt SQL connection on the QMYSQL driver,
 * registered on construction and removed on destruction.
 */
#include "cloud/CloudConnection.h"

#include "cloud/CloudContext.h"
#include "cloud/CloudCredentials.h"

#include <QSqlError>

#include <atomic>

namespace voxtrel {

CloudAccount cloudAccountFromSettings(const CloudSettings &cloud) {
  // No stored password gives an empty one.
  return {cloud.server, cloud.port, cloud.database, cloud.user, readCloudPassword(cloud).value_or(QString())};
}

CloudAccount CloudContext::account() const { return cloudAccountFromSettings(server ? *server : CloudSettings{}); }

CloudConnection::CloudConnection() {
  // A process-wide counter gives each object its own connection name, so two objects never share a
  // Qt connection.
  static std::atomic<int> counter{0};
  name_ = QStringLiteral("voxtrel-cloud-%1").arg(++counter);
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
}

CloudConnection::~CloudConnection() {
  // The handle is closed and released before removeDatabase, which would otherwise find the
  // connection still in use.
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

bool CloudConnection::open(const CloudAccount &account) {
  if (!db_.isValid()) {
    error_ = QStringLiteral("the MySQL driver (QMYSQL) is not available");
    return false;
  }
  db_.setHostName(account.server);
  db_.setPort(account.port);
  db_.setDatabaseName(account.database);
  db_.setUserName(account.user);
  db_.setPassword(account.password);
  db_.setConnectOptions(
      QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=20;MYSQL_OPT_READ_TIMEOUT=60;MYSQL_OPT_WRITE_TIMEOUT=60"));
  const bool opened = db_.open();
  error_ = opened ? QString() : db_.lastError().text();
  db_.setPassword(QString()); // not kept beyond the login
  return opened;
}

} // namespace voxtrel
