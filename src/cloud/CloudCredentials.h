#pragma once
// The password of the cloud login. It is kept in the system's secret store;
// where none is available (a server without a desktop session) it goes into a
// credentials file that only the user can read, like a MySQL client's option
// file. It is never written into the settings, a log or a message.
#include "cloud/CloudSettings.h"

#include <QString>

#include <optional>

namespace voxtrel {

enum class CredentialStore { SecretService, File };

// The key under which the password of this login is stored.
QString cloudCredentialKey(const CloudSettings &cloud);

// The credentials file: <settings folder>/harvel-engineering/cloud-login.cnf
// (mode 0600), beside the settings of the program.
QString cloudCredentialsFile();

// Stores the password; nullopt when neither store could take it (the reason
// in `failure`). A failed write keeps the credentials file as it was.
std::optional<CredentialStore> storeCloudPassword(const CloudSettings &cloud, const QString &password,
                                                  bool allowSecretService = true, QString *failure = nullptr);

// The stored password; nullopt when there is none for this login.
std::optional<QString> readCloudPassword(const CloudSettings &cloud, bool allowSecretService = true);

} // namespace voxtrel
