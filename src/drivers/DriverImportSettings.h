#pragma once
// Configuration of the installation for the driver-file import: the two fixed
// parts of the driver-file key and the signature word that a deciphered file
// must carry. They are read from the section "Import" of the settings and
// never written; the program itself carries no key.
#include <QString>

namespace voxtrel {

class SettingsStore;

inline constexpr int kDriverFileKeyFirstLength = 25;
inline constexpr int kDriverFileKeySecondLength = 16;

struct DriverImportSettings {
  QString keyFirstPart;                        // "Dateischluessel1": 25 printable ASCII characters
  QString keySecondPart;                       // "Dateischluessel2": 16 printable ASCII characters
  QString signature = QStringLiteral("VXDRV"); // "Signatur": the word every driver file ends with

  static DriverImportSettings read(const SettingsStore &store);
};

} // namespace voxtrel
