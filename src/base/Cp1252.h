#pragma once
// Conversion between Unicode and the Windows-1252 single-byte code page used by
// the language file and the program's binary and INI-style files.
#include <QByteArray>
#include <QString>

namespace voxtrel {

QString fromCp1252(const QByteArray &bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(const QString &text);

} // namespace voxtrel
