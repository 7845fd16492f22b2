#pragma once
// The private MariaDB server that scripts/services/mariadb.sh starts for the
// tests. Each test program works in its own database, emptied before every
// test; nothing else on any server is touched.
#include "app/SettingsValues.h"
#include "cloud/CloudConnection.h"
#include "cloud/CloudContext.h"
#include "cloud/CloudCredentials.h"
#include "cloud/CloudSchema.h"
#include "support/RecordingPrompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace voxtrel::test {

// The test server's login, in a database of this test program's own.
inline std::optional<CloudAccount> testCloudAccount() {
  const QString port = qEnvironmentVariable("VOXTREL_TEST_MYSQL_PORT");
  if (port.isEmpty())
    return std::nullopt;
  CloudAccount account;
  account.server = qEnvironmentVariable("VOXTREL_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1"));
  account.port = port.toInt();
  account.database = qEnvironmentVariable("VOXTREL_TEST_MYSQL_DATABASE") + QLatin1Char('_') +
                     QFileInfo(QCoreApplication::applicationFilePath()).baseName();
  account.user = qEnvironmentVariable("VOXTREL_TEST_MYSQL_USER");
  account.password = qEnvironmentVariable("VOXTREL_TEST_MYSQL_PASSWORD");
  return account;
}

// A test against the server: fresh tables, cloud synchronisation switched on
// with the test login in the test's own settings, an empty message record.
// Without a configured server the test is skipped and says why (scripts/test.sh
// always starts one). A class deriving from it returns from its SetUp when
// `ready()` is false.
class CloudServerTest : public testing::Test {
protected:
  void SetUp() override {
    const std::optional<CloudAccount> found = testCloudAccount();
    if (!found)
      GTEST_SKIP() << "no cloud test server: VOXTREL_TEST_MYSQL_PORT is not set (run scripts/test.sh, or "
                      "scripts/services/mariadb.sh start and source $VOXTREL_SERVICE_DIR/mariadb.env)";
    account = *found;
    {
      CloudAccount serverOnly = account;
      serverOnly.database.clear();
      CloudConnection admin;
      ASSERT_TRUE(admin.open(serverOnly)) << qPrintable(admin.errorText());
      QSqlQuery query(admin.db());
      ASSERT_TRUE(query.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(account.database)))
          << qPrintable(query.lastError().text());
      ASSERT_TRUE(query.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(account.database)));
    }
    ASSERT_TRUE(cloud.open(account)) << qPrintable(cloud.errorText());
    QString error;
    ASSERT_TRUE(createCloudServerTables(cloud.db(), &error)) << qPrintable(error);

    settings.system.cloudSync = 1;
    settings.system.userId = QStringLiteral("anna");
    settings.system.userIds.fill(QString());
    settings.cloud.server = account.server;
    settings.cloud.port = account.port;
    settings.cloud.database = account.database;
    settings.cloud.user = account.user;
    recorder().clear();
  }

  bool ready() const { return !HasFatalFailure() && !IsSkipped(); }

  // The cloud calls' view of this test's settings.
  CloudContext cloudContext() { return {&settings.system, &settings.cloud, &reachable}; }

  // Runs a statement on the test database; values bound in order.
  QSqlQuery cloudExec(const QString &text, const QVariantList &values = {}) {
    QSqlQuery query(cloud.db());
    EXPECT_TRUE(query.prepare(text)) << qPrintable(query.lastError().text());
    for (const QVariant &value : values)
      query.addBindValue(value);
    EXPECT_TRUE(query.exec()) << qPrintable(query.lastError().text()) << " in " << qPrintable(text);
    return query;
  }

  int cloudCount(const QString &table, const QString &where = QString(), const QVariantList &values = {}) {
    QSqlQuery query = cloudExec(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where), values);
    return query.next() ? query.value(0).toInt() : -1;
  }

  CloudAccount account;
  CloudConnection cloud;
  Settings settings;
  bool reachable = true;
  bool makerMode = false;
};

// A server test that logs in as the workbench does (the password kept where
// the workbench keeps it), with a temporary folder for local files.
class CloudLoginTest : public CloudServerTest {
protected:
  void SetUp() override {
    CloudServerTest::SetUp();
    if (!ready())
      return;
    ASSERT_TRUE(storeCloudPassword(settings.cloud, account.password));
    ASSERT_TRUE(folder.isValid());
  }

  QTemporaryDir folder;
};

} // namespace voxtrel::test
