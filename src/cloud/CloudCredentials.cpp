/*
 * Stores and fetches the cloud login's password, in the system's secret store through QtKeychain
 * jobs or else in an owner-only credentials file with one account line and one password line. Both
 * paths share an in-memory cache keyed by the login key, so a password once found is not looked up
 * again in the same run. storeCloudPassword drops the cached entry, tries the secret store and on
 * success removes any leftover file, otherwise writes the file. readCloudPassword tries the cache,
 * then the secret store, then the file, and caches what it finds.
 */
#include "cloud/CloudCredentials.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/SettingsStore.h"
#include "base/TextCatalog.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <qt6keychain/keychain.h>

namespace voxtrel {
namespace {

const QString kService = QStringLiteral("Voxtrel Darovu cloud");
const QString kAccountKey = QStringLiteral("account=");
const QString kPasswordKey = QStringLiteral("password=");
// Two short lines and a comment.
constexpr qint64 kMaxCredentialsFileBytes = 64 * 1024;

// Read once per login and program run: every synchronisation and cloud file
// action needs it, and the secret store may ask the user each time.
QHash<QString, QString> &passwordCache() {
  // One cache for the whole program, built on first use; entries go only through
  // storeCloudPassword's remove.
  static QHash<QString, QString> cache;
  return cache;
}

// Runs a keychain job to its end; the jobs report through the event loop.
bool runJob(QKeychain::Job &job) {
  // The local loop blocks this call until the job emits finished; auto-delete is off because the
  // job lives on the caller's stack and its error is read after the loop.
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.setAutoDelete(false);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}

// Empty on success, else the reason.
QString writeCredentialsFile(const QString &key, const QString &password) {
  const QString path = cloudCredentialsFile();
  // mkpath also succeeds when the folder already exists, so only a real failure reaches the
  // message.
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return cannotSaveText(path, LookupText(QStringLiteral("the folder cannot be created"), 8507));
  // The account line holds the login key, so readCredentialsFile ignores a file written for
  // another user, server, port or database.
  const QByteArray text =
      "# Voxtrel Darovu cloud login; keep this file readable only by you.\n"
      "[client]\n" +
      (kAccountKey + key + QLatin1Char('\n') + kPasswordKey + password + QLatin1Char('\n')).toUtf8();
  // Restricted before a byte of the secret is in it.
  return writeFileSafely(path, text, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Nullopt for a missing file, a read error (shown to the user), an account line that differs from
// the key, or no password line; when a key appears twice the later line wins.
std::optional<QString> readCredentialsFile(const QString &key) {
  const QString path = cloudCredentialsFile();
  if (!QFileInfo::exists(path))
    return std::nullopt;
  const FileBytes file = readFileBounded(path, kMaxCredentialsFileBytes);
  if (!file.ok()) {
    ShowErrorBox(file.error);
    return std::nullopt;
  }
  QString account;
  std::optional<QString> password;
  for (const QString &line : QString::fromUtf8(file.bytes).split(QLatin1Char('\n'))) {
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
                                                  bool allowSecretService, QString *failure) {
  // A line end would split the file's password line, so it is refused for both stores alike.
  if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r'))) {
    if (failure)
      *failure = LookupText(QStringLiteral("the password holds a line end"), 8508);
    return std::nullopt;
  }
  const QString key = cloudCredentialKey(cloud);
  // Dropped first so a failed store leaves no cached value, and the next read goes to the stores
  // again.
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
  // Reached when the secret store is not allowed or its write failed.
  if (const QString error = writeCredentialsFile(key, password); !error.isEmpty()) {
    if (failure)
      *failure = error;
    return std::nullopt;
  }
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
  // The file is the fallback both when the secret store is skipped and when it has no entry or
  // fails.
  if (!password)
    password = readCredentialsFile(key);
  if (password)
    passwordCache().insert(key, *password);
  return password;
}

} // namespace voxtrel
