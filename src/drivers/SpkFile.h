#pragma once
// The enciphered driver file (.spk): one driver as a record of 8746 bytes,
// enciphered with RC4 under the driver-file key. Deciphered, the record holds
// 36 text slots of 201 bytes (a length byte and 200 bytes of Windows-1252
// text), 1409 unused bytes and a signature (a length byte and up to 100
// characters) that must equal the installation's signature word.
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace voxtrel {

inline constexpr qsizetype kSpkRecordSize = 8746;
// Files from this size on are no driver files.
inline constexpr qsizetype kSpkFileSizeLimit = 10000;
inline constexpr int kSpkSlots = 36;
inline constexpr int kSpkSlotSize = 201;
inline constexpr qsizetype kSpkSignatureOffset = 8645;

struct SpkRecord {
  std::array<QString, kSpkSlots> texts;
  QString signature;
};

// RC4 with the key scheduled anew; the cipher state is wiped afterwards.
// Enciphers and deciphers alike. An empty key leaves nothing to schedule:
// the result is then empty.
QByteArray rc4(const QByteArray &key, const QByteArray &data);

enum class SpkProblem {
  None,
  TooLarge,     // kSpkFileSizeLimit bytes or more
  Truncated,    // shorter than one record
  BadSignature, // deciphered under another key, or no driver file at all
  BadSlot,      // a slot's length byte beyond 200
};

struct SpkReadResult {
  SpkProblem problem = SpkProblem::None;
  SpkRecord record;
};

// Deciphers and splits the bytes of a .spk file.
SpkReadResult readSpkFile(const QByteArray &bytes, const QByteArray &key, const QString &signature);

// The plain record of a driver, as readSpkFile expects it after deciphering.
// Texts longer than a slot are cut; what Windows-1252 cannot hold becomes "?".
QByteArray plainSpkRecord(const SpkRecord &record);

} // namespace voxtrel
