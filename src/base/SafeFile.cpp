#include "base/SafeFile.h"

#include "base/TextCatalog.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voxtrel {
namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

QString cannotSaveText(const QString &path, const QString &reason) {
  return LookupText(QStringLiteral("Cannot save %1: %2"), 8500).arg(QDir::toNativeSeparators(path), reason);
}

QString cannotReadText(const QString &path, const QString &reason) {
  return LookupText(QStringLiteral("Cannot read %1: %2"), 8501).arg(QDir::toNativeSeparators(path), reason);
}

SafeFileWriter::SafeFileWriter(const QString &path, QFileDevice::Permissions permissions) : path_(path), file_(path) {
  // Unbuffered: the bytes are written (and checked) here, with the system's
  // reason when a write fails; Qt reports a short write as "Unknown error".
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    failWith(file_.errorString());
  else if (permissions && !file_.setPermissions(permissions))
    failWith(file_.errorString());
}

void SafeFileWriter::failWith(const QString &reason) {
  if (error_.isEmpty())
    error_ = cannotSaveText(path_, reason);
}

void SafeFileWriter::write(const QByteArray &bytes) {
  if (!error_.isEmpty())
    return;
  pending_ += bytes;
  if (pending_.size() >= kChunkBytes)
    writePending();
}

void SafeFileWriter::writePending() {
  const char *data = pending_.constData();
  qsizetype left = pending_.size();
  while (error_.isEmpty() && left > 0) {
    const ssize_t written = ::write(file_.handle(), data, size_t(left));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      failWith(systemReason(written < 0 ? errno : ENOSPC));
    } else {
      data += written;
      left -= written;
    }
  }
  pending_.clear();
}

QString SafeFileWriter::commit() {
  // QSaveFile::commit() would replace the target even after a failed write
  // (a full disk shows only while its buffer is flushed) and ignores a failed
  // sync: every byte is written and synced here first.
  if (error_.isEmpty())
    writePending();
  if (error_.isEmpty() && ::fsync(file_.handle()) != 0 && errno != EINVAL)
    failWith(systemReason(errno));
  if (!error_.isEmpty()) {
    if (file_.isOpen())
      file_.cancelWriting();
    return error_;
  }
  if (!file_.commit())
    failWith(file_.errorString());
  return error_;
}

QString writeFileSafely(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions) {
  SafeFileWriter writer(path, permissions);
  writer.write(bytes);
  return writer.commit();
}

FileBytes readFileBounded(const QString &path, qint64 maxBytes) {
  FileBytes result;
  const auto refuse = [&](const QString &reason) {
    result.bytes.clear();
    result.error = cannotReadText(path, reason);
    return result;
  };
  // Opened without blocking, so that a named pipe cannot stall the program
  // before it is recognised as one.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return refuse(systemReason(errno));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return refuse(file.errorString());
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return refuse(systemReason(errno));
  if (!S_ISREG(info.st_mode))
    return refuse(LookupText(QStringLiteral("not a regular file"), 8502));
  const auto tooLarge = [&] {
    return refuse(LookupText(QStringLiteral("larger than %1, more than any file of its kind"), 8503)
                      .arg(QLocale().formattedDataSize(maxBytes, 1, QLocale::DataSizeTraditionalFormat)));
  };
  if (info.st_size > maxBytes)
    return tooLarge();
  // Read one byte beyond the limit: a file may grow, and files of the
  // system's pseudo file systems report no size at all.
  result.bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError)
    return refuse(file.errorString());
  if (result.bytes.size() > maxBytes)
    return tooLarge();
  return result;
}

} // namespace voxtrel
