#pragma once
// One connection to the team's MySQL/MariaDB server (the cloud). It is opened
// for one operation and closed when the object goes out of scope.
#include "cloud/CloudSettings.h"

#include <QSqlDatabase>
#include <QString>

namespace voxtrel {

struct CloudAccount {
  QString server;
  int port = 3306;
  QString database;
  QString user;
  QString password;
};

// The login of the settings, with the password from the credential store.
CloudAccount cloudAccountFromSettings(const CloudSettings &cloud);

class CloudConnection {
public:
  CloudConnection();
  ~CloudConnection();
  CloudConnection(const CloudConnection &) = delete;
  CloudConnection &operator=(const CloudConnection &) = delete;

  // Connects with a time-out of 20 s. On failure errorText() tells why (the
  // server's words, which never contain the password).
  bool open(const CloudAccount &account);
  bool isOpen() const { return db_.isOpen(); }
  QSqlDatabase &db() { return db_; }
  QString errorText() const { return error_; }

private:
  QString name_;
  QSqlDatabase db_;
  QString error_;
};

} // namespace voxtrel
