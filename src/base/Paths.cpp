/*
 * Resolves the program folder and the documents folder, and offers small path and file helpers.
 * Folder texts returned here end with the platform separator through withTrailingSeparator, so
 * callers can append a file name directly. programFolder prefers a folder set by setProgramFolder,
 * held in a function-local static, over the executable's folder. copyFileChecked reads the source
 * up to a size limit, writes the target through writeFileSafely, and reports each failure with
 * ShowErrorBox.
 */
#include "base/Paths.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace voxtrel {
namespace {

// Measurement and correction files are text of a few hundred kilobytes.
constexpr qint64 kMaxCopiedFileBytes = 64 * 1024 * 1024;

// A function-local static is built on first use; empty means no override is set.
QString &programFolderOverride() {
  static QString folder;
  return folder;
}
} // namespace

QString programFolder() {
  if (!programFolderOverride().isEmpty())
    return programFolderOverride();
  return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void setProgramFolder(const QString &folder) {
  // An empty folder clears the override, so programFolder falls back to the executable's folder.
  programFolderOverride() = folder.isEmpty() ? QString() : withTrailingSeparator(folder);
}

QString documentsFolder() {
  const QString fromEnvironment = qEnvironmentVariable("VOXTREL_DOCUMENTS");
  // A non-empty VOXTREL_DOCUMENTS wins over the system's documents location.
  const QString folder = !fromEnvironment.isEmpty()
                             ? fromEnvironment
                             : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder.isEmpty() ? QString() : withTrailingSeparator(QDir::toNativeSeparators(folder));
}

QString withTrailingSeparator(const QString &folder) {
  // An empty folder stays empty, so an unknown folder never turns into the bare separator.
  if (folder.isEmpty() || folder.endsWith(QDir::separator()))
    return folder;
  return folder + QDir::separator();
}

QString fileDateText(const QString &path) {
  const QFileInfo info(path);
  if (!info.exists() || !info.isReadable())
    return QStringLiteral("none");
  return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
}

qint64 fileSizeBytes(const QString &path) {
  const QFileInfo info(path);
  // A missing or unreadable file counts as 0 bytes, not as an error.
  return info.isReadable() ? info.size() : 0;
}

QString fileNameWithoutExtension(const QString &path) {
  const QString name = QFileInfo(path).fileName();
  // Uses the first dot, not the last: "mic.cal.txt" gives "mic".
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot >= 0 ? name.left(dot) : name;
}

QString RelativeOrAbsolute(const QString &path, const QString &folder) {
  const QFileInfo info(path);
  // Both sides get a trailing separator, so "/data" and "/data/" compare equal. For example, path
  // "/data/m.txt" with folder "/data" gives "m.txt". The comparison is exact text.
  if (withTrailingSeparator(QDir::toNativeSeparators(info.path())) == withTrailingSeparator(folder))
    return info.fileName();
  if (QDir::isAbsolutePath(path))
    return path;
  // A relative path is read relative to folder: "sub/m.txt" with folder "/data" gives
  // "/data/sub/m.txt".
  return withTrailingSeparator(folder) + path;
}

bool copyFileChecked(const QString &source, const QString &target) {
  if (!QFileInfo::exists(source)) {
    ShowErrorBox(QStringLiteral("Abort: Source file not found: ") + source);
    return false;
  }
  // Read whole, then saved safely: a failed copy keeps the old target.
  const FileBytes read = readFileBounded(source, kMaxCopiedFileBytes);
  // When the read fails, the write is skipped and the read's message becomes the reported reason.
  const QString error = read.ok() ? writeFileSafely(target, read.bytes) : read.error;
  if (!error.isEmpty()) {
    ShowErrorBox(QStringLiteral("Copy of mic correction file not possible") + QLatin1Char('\n') + error);
    return false;
  }
  return true;
}

} // namespace voxtrel
