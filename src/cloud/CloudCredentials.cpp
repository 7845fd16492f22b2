#include "cloud/CloudCredentials.h"

#include "base/SettingsStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>
#include <qt6keychain/keychain.h>

namespace voxtrel {
namespace {

const QString kService = QStringLiteral("Voxtrel Darovu cloud");
const QString kAccountKey = QStringLiteral("account=");
const QString kPasswordKey = QStringLiteral("password=");

// Read once per login and program run: every synchronisation and cloud file
// action needs it, and the secret store may ask the user each time.
QHash<QString, QString> &passwordCache() {
  static QHash<QString, QString> cache;
  return cache;
}

// Runs a keychain job to its end; the jobs report through the event loop.
bool runJob(QKeychain::Job &job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.setAutoDelete(false);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}

bool writeCredentialsFile(const QString &key, const QString &password) {
  const QString path = cloudCredentialsFile();
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  // Restrict the new file before a byte of the secret is in it.
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();
    return false;
  }
  QTextStream out(&file);
  out << "# Voxtrel Darovu cloud login; keep this file readable only by you.\n"
      << "[client]\n"
      << kAccountKey << key << '\n'
      << kPasswordKey << password << '\n';
  out.flush();
  return file.commit();
}

std::optional<QString> readCredentialsFile(const QString &key) {
  QFile file(cloudCredentialsFile());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return std::nullopt;
  QString account;
  std::optional<QString> password;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(kAccountKey))
      account = line.mid(kAccountKey.size());
    else if (line.startsWith(kPasswordKey))
      password = line.mid(kPasswordKey.size());
  }
  if (account != key)
    return std::nullopt;
  return password;
}

} // namespace

QString cloudCredentialKey(const CloudSettings &cloud) {
  return QStringLiteral("%1@%2:%3/%4").arg(cloud.user, cloud.server).arg(cloud.port).arg(cloud.database);
}

QString cloudCredentialsFile() {
  return SettingsStore::configFolder() + QStringLiteral("/harvel-engineering/cloud-login.cnf");
}

std::optional<CredentialStore> storeCloudPassword(const CloudSettings &cloud, const QString &password,
                                                  bool allowSecretService) {
  if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r')))
    return std::nullopt;
  const QString key = cloudCredentialKey(cloud);
  passwordCache().remove(key);
  if (allowSecretService) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(password);
    if (runJob(job)) {
      // A copy left in the file from an earlier fallback would outlive a change.
      QFile::remove(cloudCredentialsFile());
      passwordCache().insert(key, password);
      return CredentialStore::SecretService;
    }
  }
  if (!writeCredentialsFile(key, password))
    return std::nullopt;
  passwordCache().insert(key, password);
  return CredentialStore::File;
}

std::optional<QString> readCloudPassword(const CloudSettings &cloud, bool allowSecretService) {
  const QString key = cloudCredentialKey(cloud);
  if (const auto cached = passwordCache().constFind(key); cached != passwordCache().cend())
    return *cached;
  std::optional<QString> password;
  if (allowSecretService) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    if (runJob(job))
      password = job.textData();
  }
  if (!password)
    password = readCredentialsFile(key);
  if (password)
    passwordCache().insert(key, *password);
  return password;
}

} // namespace voxtrel
