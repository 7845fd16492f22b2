/*
 * Checks the installation's two key parts from the import settings and keeps the key unconfigured
 * when either fails. It lets a team's part replace the second part, finds the part that an entry
 * of the user-id list stands for, and turns the key into the bytes the cipher is keyed with.
 */
#include "drivers/DriverFileKey.h"

#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "drivers/DriverImportSettings.h"

#include <QSysInfo>

#include <algorithm>

namespace voxtrel {
namespace {

// A part counts only at exactly `length` characters, each from space (0x20) up to and including
// '~' (0x7e).
bool isKeyPart(const QString &part, qsizetype length) {
  return part.size() == length &&
         std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

} // namespace

QString noDriverFileKeyText() {
  return LookupText(QStringLiteral("No driver-file key is configured (settings section \"Import\")."), 7900);
}

DriverFileKey::DriverFileKey(const DriverImportSettings &settings) {
  // On a failed check all three strings stay empty, so configured() reports false and
  // SetDriverFileKey refuses.
  if (!isKeyPart(settings.keyFirstPart, kDriverFileKeyFirstLength) ||
      !isKeyPart(settings.keySecondPart, kDriverFileKeySecondLength))
    return;
  first_ = settings.keyFirstPart;
  second_ = settings.keySecondPart;
  key_ = first_ + second_;
}

bool DriverFileKey::SetDriverFileKey(const QString &part, QString *error) {
  if (!configured()) {
    if (error)
      *error = noDriverFileKeyText();
    return false;
  }
  // The first part always stays, so switching teams back and forth never builds up; `part` itself
  // is not checked.
  key_ = first_ + part;
  return true;
}

QString DriverFileKey::keyPartOfUserIdEntry(const QString &entry, bool ownEntry) const {
  if (!entry.contains(QLatin1Char('|')))
    return ownEntry ? second_ : QString();
  // The first NextToken call drops the text before the first "|"; the second gives the field that
  // follows it.
  int position = 1;
  NextToken(entry, position, QStringLiteral("|"));
  return NextToken(entry, position, QStringLiteral("|"));
}

QByteArray DriverFileKey::bytes() const {
  QByteArray utf16(reinterpret_cast<const char *>(key_.utf16()), key_.size() * 2);
  // QString holds UTF-16 in the machine's order; the key is little-endian.
  if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
      std::swap(utf16[i], utf16[i + 1]);
  // For the key "AB" the little-endian bytes are 'A',0,'B',0, and left(2) keeps 'A',0.
  return utf16.left(key_.size());
}

} // namespace voxtrel
