/*
 * Builds what the import tests feed in: settings with a test key and signature, a sample .spk
 * record with every slot filled, and helpers that write bytes to a file or locate a sample file in
 * the fixture directory. An .spk file is made by laying out the record and enciphering it with rc4
 * under a DriverFileKey's bytes. So a file made with one key only reads back under a key with the
 * same bytes. The .spk tests pair these helpers with keys built from the same settings.
 */
#pragma once
// Driver files for the import tests: .spk files enciphered under a key of
// the tests' own, and the sample SpeakerSIM and WinISD files.
#include "drivers/DriverFileKey.h"
#include "drivers/DriverImportSettings.h"
#include "drivers/SpkFile.h"

#include <QFile>

namespace voxtrel::test {

// The first key part has 25 characters and the second 16; the key tests count on both lengths.
inline DriverImportSettings testImportSettings() {
  DriverImportSettings settings;
  settings.keyFirstPart = QStringLiteral("Test-key-first-part-25ch!");
  settings.keySecondPart = QStringLiteral("second16chars-ok");
  settings.signature = QStringLiteral("TESTS");
  return settings;
}

inline QByteArray spkBytes(const SpkRecord &record, const DriverFileKey &key) {
  // Lays out the record with plainSpkRecord, then enciphers it with rc4 under the key's bytes.
  return rc4(key.bytes(), plainSpkRecord(record));
}

// A rectangular midrange with every slot filled.
inline SpkRecord sampleSpkRecord() {
  SpkRecord r;
  r.signature = QStringLiteral("TESTS");
  // Slot 4 uses a decimal comma and slot 8 is the shape. Slots 9 to 11 and 35 hold the dimensions
  // the shape tests expect.
  const char *texts[kSpkSlots] = {"Kl\xc3\xa4ng M 130",
                                  "Gr\xc3\xbc\xc3\x9f Audio",
                                  "mid130",
                                  "GA-M130",
                                  "59,90",
                                  "Rectangular midrange\r\nsecond line",
                                  "ga_m130.pdf",
                                  "www.example.com/m130",
                                  "rectangle",
                                  "146",
                                  "150",
                                  "118",
                                  "68",
                                  "58",
                                  "4.1",
                                  "0.55",
                                  "0.485",
                                  "7.73",
                                  "0.268",
                                  "105.5",
                                  "83",
                                  "6.04",
                                  "0.793",
                                  "9.5",
                                  "0.844",
                                  "86.4",
                                  "8",
                                  "5.8",
                                  "49",
                                  "0.45",
                                  "120",
                                  "60",
                                  "5",
                                  "3",
                                  "5.5",
                                  "122"};
  for (int i = 0; i < kSpkSlots; ++i)
    r.texts[i] = QString::fromUtf8(texts[i]);
  return r;
}

inline QString writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(bytes);
  // Returns the path even when the file can't be opened, so a failed write only surfaces at
  // import.
  return path;
}

inline QString sampleFile(const char *name) {
  // The fixture directory comes from a compile-time macro joined to the literal.
  return QStringLiteral(VOXTREL_FIXTURE_DIR "/drivers/") + QLatin1String(name);
}

} // namespace voxtrel::test
