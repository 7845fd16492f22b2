#pragma once
// The EQ setup file (".eqs"): the EQSetup record byte for byte, 380 bytes,
// little-endian, padding and reserved bytes 0.
//
//   eqSetupImage / eqSetupFromImage   the record and its bytes; an image of
//                                     any other length is not a setup
//   writeEqSetupFile                  whole or not at all (the old file stays
//                                     when writing fails)
//   readEqSetupFile                   the setup, or the reason for the user
//
// The contents are not checked: a band is taken as it stands, as the program
// wrote it.
#include "eq/EQSetup.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace voxtrel {

inline constexpr qint64 kEqSetupFileSize = 380;
inline const QString kEqSetupSuffix = QStringLiteral("eqs");

QByteArray eqSetupImage(const EQSetup &setup);
std::optional<EQSetup> eqSetupFromImage(const QByteArray &bytes);

// Empty on success, else the message for the user.
QString writeEqSetupFile(const QString &fileName, const EQSetup &setup);

struct EqSetupRead {
  EQSetup setup;
  QString error; // empty when the file was read
  bool ok() const { return error.isEmpty(); }
};
EqSetupRead readEqSetupFile(const QString &fileName);

// File dialog filters: "EQ Setup (*.eqs)" and "All / Alle (*.*)".
QString eqSetupFileFilter();

} // namespace voxtrel
