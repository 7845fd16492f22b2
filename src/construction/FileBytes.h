#pragma once
// Whole-file reads with a size limit and whole-file writes that replace the
// old file only when the new one is complete.
#include <QByteArray>
#include <QString>

#include <optional>

namespace voxtrel {

enum class FileReadError { Missing, NotAFile, TooLarge, Unreadable };

struct FileBytes {
  std::optional<QByteArray> bytes;
  FileReadError error = FileReadError::Unreadable;
  QString reason; // for the user, when bytes is empty
};

FileBytes readFileBytes(const QString &path, qint64 limit);

// False with the reason on failure; the old file stays then.
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *reason);

} // namespace voxtrel
