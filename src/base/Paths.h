#pragma once
// Folders and file helpers. Paths use the platform's separator; folder texts
// end with it.
#include <QString>

namespace voxtrel {

// Folder of the executable (where the language file and data files ship).
QString programFolder();
void setProgramFolder(const QString &folder);

// The documents folder under which the default working folders live
// ("<documents>/Voxtrel/..."); VOXTREL_DOCUMENTS overrides it. Empty when the
// system cannot tell.
QString documentsFolder();

QString withTrailingSeparator(const QString &folder);
// Last-write time as local date-time text, or "none".
QString fileDateText(const QString &path);
qint64 fileSizeBytes(const QString &path);
// Text of the file name up to its first ".".
QString fileNameWithoutExtension(const QString &path);
// The bare file name when path lies in folder; path unchanged when absolute;
// else folder + path.
QString RelativeOrAbsolute(const QString &path, const QString &folder);
// Copies source over target; reports a missing source or a failed copy.
bool copyFileChecked(const QString &source, const QString &target);

} // namespace voxtrel
