#pragma once
// The key of the enciphered driver files (.spk): a fixed first part followed
// by a second part. At start the second part is the installation's own; a
// team that exchanges files under its own key replaces it (SetDriverFileKey,
// called when an entry of the user-id list is picked in the setup).
#include <QByteArray>
#include <QString>

namespace voxtrel {

struct DriverImportSettings;

class DriverFileKey {
public:
  DriverFileKey() = default; // no key configured
  // Takes the installation's two fixed parts; parts of the wrong length or
  // with other than printable ASCII characters leave the key unconfigured.
  explicit DriverFileKey(const DriverImportSettings &settings);

  bool configured() const { return !first_.isEmpty(); }
  // The installation's own second part (what the key is at start).
  QString secondPart() const { return second_; }
  QString text() const { return key_; }

  // The key becomes the first part followed by `part`. False, with the reason
  // for the user, when no key is configured.
  bool SetDriverFileKey(const QString &part, QString *error = nullptr);

  // The key part an entry of the setup's user-id list stands for: the text
  // after its first "|" up to the next one; without a "|", the installation's
  // own second part for the own entry and nothing for the others.
  QString keyPartOfUserIdEntry(const QString &entry, bool ownEntry) const;

  // What the cipher is keyed with: the first n bytes of the UTF-16LE encoding
  // of the key, n being its number of characters. Files written by the
  // earlier product are keyed this way, so it stays.
  QByteArray bytes() const;

private:
  QString first_;
  QString second_;
  QString key_;
};

// The message for a missing key.
QString noDriverFileKeyText();

} // namespace voxtrel
