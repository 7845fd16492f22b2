/*
 * Reads a whole file into memory only after checking that it exists, is a regular file and is no
 * larger than `limit`, and writes a whole file through QSaveFile, which replaces the old file only
 * on commit. Each failed read leaves `bytes` empty and sets a reason for the user.
 */
#include "construction/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace voxtrel {

FileBytes readFileBytes(const QString &path, qint64 limit) {
  FileBytes result;
  const QFileInfo info(path);
  if (!info.exists()) {
    result.error = FileReadError::Missing;
    result.reason = QStringLiteral("file not found");
    return result;
  }
  if (!info.isFile()) {
    result.error = FileReadError::NotAFile;
    result.reason = QStringLiteral("not a regular file");
    return result;
  }
  if (info.size() > limit) {
    result.error = FileReadError::TooLarge;
    result.reason = QStringLiteral("larger than %1 bytes").arg(limit);
    return result;
  }
  QFile file(path);
  // A failed open keeps the default error Unreadable, and only the reason is set.
  if (!file.open(QIODevice::ReadOnly)) {
    result.reason = file.errorString();
    return result;
  }
  // Reads one byte past the limit, so a file that grew after the size check still shows up as
  // TooLarge without being read in full. For example, with limit 1000 and a file now 1500 bytes
  // long, 1001 bytes come back.
  QByteArray bytes = file.read(limit + 1);
  if (bytes.size() > limit) {
    result.error = FileReadError::TooLarge;
    result.reason = QStringLiteral("larger than %1 bytes").arg(limit);
    return result;
  }
  result.bytes = std::move(bytes);
  return result;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *reason) {
  QSaveFile file(path);
  // flush() before commit(): a write error that only shows while flushing
  // must not let the incomplete file replace the old one.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
    return true;
  // `reason` may be null; then the error text is dropped.
  if (reason)
    *reason = file.errorString();
  return false;
}

} // namespace voxtrel
