#pragma once
// Connection to the team's MySQL/MariaDB server (section "Cloud"). The
// password is never a setting: it lives in the system's secret store.
#include <QString>

namespace voxtrel {

struct CloudSettings {
  QString server = QStringLiteral("127.0.0.1");
  int port = 3306;
  QString database = QStringLiteral("voxtrel");
  QString user;
};

} // namespace voxtrel
