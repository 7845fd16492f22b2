// "Test connection" against the private MariaDB server and a closed port:
// each obstacle is named in plain words.
#include "cloud/CloudConnectionCheck.h"
#include "support/CloudTestServer.h"

#include <QTcpServer>

namespace voxtrel::test {
namespace {

using CloudConnectionCheckTest = CloudServerTest;

TEST_F(CloudConnectionCheckTest, NamesWhatStandsInTheWay) {
  EXPECT_EQ(checkCloudConnection(account).outcome, CloudCheckOutcome::Ready);
  EXPECT_EQ(cloudCheckText(checkCloudConnection(account), account),
            QStringLiteral("The connection to the cloud works."));

  // The probe binds a free local port and closes it again, so the closed account points at a port
  // where nothing listens.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  CloudAccount closed = account;
  closed.port = probe.serverPort();
  probe.close();
  CloudAccount wrongPassword = account;
  wrongPassword.password += QStringLiteral("x");
  CloudAccount noDatabase = account;
  noDatabase.database = QStringLiteral("no_such_database_of_voxtrel");
  struct Case {
    const CloudAccount &login;
    CloudCheckOutcome outcome;
    QString words;
  };
  const Case cases[] = {
      {closed, CloudCheckOutcome::HostUnreachable,
       QStringLiteral("No cloud server answers at 127.0.0.1, port %1.").arg(closed.port)},
      {wrongPassword, CloudCheckOutcome::LoginRefused, QStringLiteral("refused the login of user")},
      {noDatabase, CloudCheckOutcome::DatabaseMissing,
       QStringLiteral("has no database \"no_such_database_of_voxtrel\"")},
  };
  for (const Case &c : cases) {
    const CloudCheck check = checkCloudConnection(c.login);
    EXPECT_EQ(check.outcome, c.outcome) << qPrintable(check.detail);
    const QString text = cloudCheckText(check, c.login);
    EXPECT_TRUE(text.contains(c.words)) << qPrintable(text);
    // No message may repeat the password, whichever account failed.
    EXPECT_FALSE(text.contains(account.password));
  }

  // With two tables dropped, the check reports TablesMissing and names them in the order shown.
  // After createCloudServerTables recreates the tables, the same account is Ready again.
  cloudExec(QStringLiteral("DROP TABLE files"));
  cloudExec(QStringLiteral("DROP TABLE article"));
  const CloudCheck missing = checkCloudConnection(account);
  EXPECT_EQ(missing.outcome, CloudCheckOutcome::TablesMissing);
  EXPECT_EQ(missing.missingTables, (QStringList{"article", "files"}));
  EXPECT_EQ(cloudCheckText(missing, account), QStringLiteral("The cloud database lacks the tables: article, files"));
  QString error;
  ASSERT_TRUE(createCloudServerTables(cloud.db(), &error)) << qPrintable(error);
  EXPECT_EQ(checkCloudConnection(account).outcome, CloudCheckOutcome::Ready);
}

} // namespace
} // namespace voxtrel::test
