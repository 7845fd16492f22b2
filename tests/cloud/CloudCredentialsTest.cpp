// The cloud password: secret store first, else a file only the user can read.
#include "cloud/CloudCredentials.h"

#include <QFile>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

TEST(CloudCredentialsTest, FileFallbackIsPrivateAndBoundToTheLogin) {
  CloudSettings login;
  login.server = QStringLiteral("db.example.org");
  login.user = QStringLiteral("anna");
  const QString secret = QStringLiteral("p@ss word=;'\"");

  ASSERT_EQ(storeCloudPassword(login, secret, false), CredentialStore::File);
  EXPECT_EQ(QFile::permissions(cloudCredentialsFile()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  EXPECT_EQ(readCloudPassword(login, false), secret);

  CloudSettings otherLogin = login;
  otherLogin.user = QStringLiteral("bert");
  EXPECT_EQ(readCloudPassword(otherLogin, false), std::nullopt);
  EXPECT_EQ(storeCloudPassword(login, QStringLiteral("two\nlines"), false), std::nullopt);
  EXPECT_EQ(readCloudPassword(login, false), secret) << "a refused password leaves the stored one";
}

TEST(CloudCredentialsTest, WithoutASecretServiceThePasswordStillRoundTrips) {
  CloudSettings login;
  login.user = QStringLiteral("carla");
  const std::optional<CredentialStore> where = storeCloudPassword(login, QStringLiteral("s3cret"));
  ASSERT_TRUE(where);
  EXPECT_EQ(readCloudPassword(login), QStringLiteral("s3cret"));
}

} // namespace
} // namespace voxtrel::test
