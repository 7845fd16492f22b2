#pragma once
// Whole-file reading and writing that neither loses nor half-writes data.
//
// Writers save into a temporary file beside the target, check every write,
// flush and sync it, and only then rename it over the target: a failed save
// (full disk, no permission, a file size limit) leaves the old file exactly
// as it was and says why. Readers refuse what cannot be a file of their kind
// before they read it: devices, pipes and folders, and files larger than any
// real file of that kind.
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace voxtrel {

// Writes a file piece by piece; the target changes only in commit().
class SafeFileWriter {
public:
  // `permissions` (when given) are set on the temporary file before the first
  // byte is written, so that a secret is never readable by others.
  explicit SafeFileWriter(const QString &path, QFileDevice::Permissions permissions = {});
  SafeFileWriter(const SafeFileWriter &) = delete;
  SafeFileWriter &operator=(const SafeFileWriter &) = delete;

  // Appends bytes. After the first failure further writes do nothing and
  // commit() reports that failure.
  void write(const QByteArray &bytes);
  // Flushes, syncs to disk and replaces the target. Empty on success; else
  // the message naming the file and the system's reason (the target is
  // unchanged and the temporary file removed).
  QString commit();

private:
  static constexpr qsizetype kChunkBytes = 64 * 1024;
  void writePending();
  void failWith(const QString &reason);

  QString path_;
  QSaveFile file_;
  QByteArray pending_;
  QString error_;
};

// Saves `bytes` as the whole file `path`; the message of SafeFileWriter::commit().
QString writeFileSafely(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

struct FileBytes {
  QByteArray bytes;
  QString error; // empty when the file was read
  bool ok() const { return error.isEmpty(); }
};

// Reads the whole regular file `path` when it holds at most `maxBytes`.
// Devices, pipes, folders and larger files are refused unread, with a message
// naming the file. Callers state the limit of their kind of file.
FileBytes readFileBounded(const QString &path, qint64 maxBytes);

// "Cannot save <file>: <reason>" and "Cannot read <file>: <reason>", for
// readers and writers that find their own reasons.
QString cannotSaveText(const QString &path, const QString &reason);
QString cannotReadText(const QString &path, const QString &reason);

} // namespace voxtrel
