#pragma once
// Maker mode lets the maker edit the maker's own records (user id "0"). It is
// asked for by a command-line marker and unlocked with an access code; both
// are configuration of the installation (section "Maker" of the settings:
// "Marker" and "AccessCodeHash", the SHA-256 of the code in hex). Without a
// configured marker there is no maker mode.
#include <QString>
#include <QStringList>

namespace voxtrel {

class SettingsStore;

struct MakerModeConfig {
  QString marker;
  QString accessCodeHash;
  static MakerModeConfig read(const SettingsStore &store);
  bool requested(const QStringList &arguments) const;
  bool accepts(const QString &code) const;
};

QString hashAccessCode(const QString &code);

} // namespace voxtrel
