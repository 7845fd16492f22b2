// The cloud password: secret store first, else a file only the user can read.
#include "cloud/CloudCredentials.h"
#include "support/CliRunner.h"

#include <QFile>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

TEST(CloudCredentialsTest, FileFallbackIsPrivateAndBoundToTheLogin) {
  CloudSettings login;
  login.server = QStringLiteral("db.example.org");
  login.user = QStringLiteral("anna");
  const QString secret = QStringLiteral("p@ss word=;'\"");

  // With false, the password goes to the file, as the expected CredentialStore::File shows. The
  // file must be readable and writable by its owner alone.
  ASSERT_EQ(storeCloudPassword(login, secret, false), CredentialStore::File);
  EXPECT_EQ(QFile::permissions(cloudCredentialsFile()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  EXPECT_EQ(readCloudPassword(login, false), secret);

  CloudSettings otherLogin = login;
  otherLogin.user = QStringLiteral("bert");
  // The stored password is bound to server and user, so a different user reads nothing.
  EXPECT_EQ(readCloudPassword(otherLogin, false), std::nullopt);
  // A password containing a newline is refused with nullopt.
  EXPECT_EQ(storeCloudPassword(login, QStringLiteral("two\nlines"), false), std::nullopt);
  EXPECT_EQ(readCloudPassword(login, false), secret) << "a refused password leaves the stored one";
}

TEST(CloudCredentialsTest, WithoutASecretServiceThePasswordStillRoundTrips) {
  CloudSettings login;
  login.user = QStringLiteral("carla");
  // Without the flag, the store may be the secret service or the file; either way the password
  // reads back.
  const std::optional<CredentialStore> where = storeCloudPassword(login, QStringLiteral("s3cret"));
  ASSERT_TRUE(where);
  EXPECT_EQ(readCloudPassword(login), QStringLiteral("s3cret"));
}

// The command line on a full disk: the old password stays and it says so.
TEST(CloudCredentialsTest, FailedSaveKeepsTheStoredPassword) {
  const QStringList setPassword{"cloud", "set-password", "--server", "db.example.org", "--user", "dora"};
  CliOptions options;
  options.input = "old password\n";
  const CliResult stored = runCli(setPassword, options);
  ASSERT_EQ(stored.exitCode, 0) << qPrintable(stored.err);

  options.input = "new password\n";
  // A 16-byte file size limit makes the save fail with "File too large". The command must exit
  // with 1, name the credentials file and print no success line.
  options.fileSizeLimit = 16;
  const CliResult full = runCli(setPassword, options);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_TRUE(full.err.contains(QStringLiteral("the password could not be stored: Cannot save ") +
                                cloudCredentialsFile() + QStringLiteral(": File too large")))
      << qPrintable(full.err);
  EXPECT_FALSE(full.out.contains(QStringLiteral("stored")));

  CloudSettings login;
  login.server = QStringLiteral("db.example.org");
  login.user = QStringLiteral("dora");
  // The earlier password is still the one read back.
  EXPECT_EQ(readCloudPassword(login, false), QStringLiteral("old password"));
}

} // namespace
} // namespace voxtrel::test
