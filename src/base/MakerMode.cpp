/*
 * Reads the maker-mode marker and access-code hash from the settings, and checks command-line
 * arguments and a typed code against them.
 */
#include "base/MakerMode.h"

#include "base/SettingsStore.h"

#include <QCryptographicHash>

namespace voxtrel {

QString hashAccessCode(const QString &code) {
  return QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex());
}

MakerModeConfig MakerModeConfig::read(const SettingsStore &store) {
  // The stored hash is lowercased so that it compares with the lowercase hex that hashAccessCode
  // produces.
  return {store.ReadString(QStringLiteral("Maker"), QStringLiteral("Marker"), QString()),
          store.ReadString(QStringLiteral("Maker"), QStringLiteral("AccessCodeHash"), QString()).toLower()};
}

bool MakerModeConfig::requested(const QStringList &arguments) const {
  return !marker.isEmpty() && arguments.contains(marker);
}

bool MakerModeConfig::accepts(const QString &code) const {
  // An empty stored hash accepts no code at all.
  return !accessCodeHash.isEmpty() && hashAccessCode(code) == accessCodeHash;
}

} // namespace voxtrel
