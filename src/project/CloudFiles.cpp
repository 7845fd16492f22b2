/*
 * Moves text files between disk and the cloud database table files. Content is stored as one
 * string in which each line is preceded by a carriage return. readCloudFileForUpload turns a
 * CP-1252 file into that form, and writeDownloadedCloudFile turns it back. Each CloudFiles
 * function first checks that the cloud is switched on and usable, opens a fresh CloudConnection,
 * runs prepared statements and shows an error box on failure. Listing and the upload count filter
 * by the user-id condition of the system settings, while download and remove select by row ID
 * alone.
 */
#include "project/CloudFiles.h"

#include "base/Cp1252.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "cloud/CloudConnection.h"
#include "cloud/CloudUserIds.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace voxtrel {
namespace {

// The mark goes before every line, so the lines "a" and "b" are stored as "\ra\rb".
const QChar kLineMark(QLatin1Char('\r'));

// The date follows the current locale's short format; the time is always 24-hour with seconds.
QString uploadTimeText() {
  const QDateTime now = QDateTime::currentDateTime();
  return QLocale().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         now.time().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// The checks run in order on the upper-cased type, so ".geh" gives Enclosure. A type containing
// both "PR" and "GEH" counts as a project.
CloudFileGroup cloudFileGroup(const QString &type) {
  const QString folded = FoldUpper(type);
  if (folded.contains(QLatin1String("PR")))
    return CloudFileGroup::Project;
  if (folded.contains(QLatin1String("GEH")))
    return CloudFileGroup::Enclosure;
  if (folded.contains(QLatin1String("FWD")))
    return CloudFileGroup::Crossover;
  return CloudFileGroup::Unknown;
}

// The cut comes after the last separator of either kind. Without one, lastIndexOf gives -1, the
// cut is at 0 and the whole name is kept.
QString cloudFileShortName(const QString &fileName) {
  const qsizetype cut = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  return fileName.mid(cut + 1);
}

QString encodeCloudContent(const QStringList &lines) {
  QString content;
  for (const QString &line : lines)
    content += kLineMark + line;
  return content;
}

// Splitting "\ra\rb" gives "", "a" and "b"; the leading empty part is dropped. Empty content
// splits into one empty part, so the result is an empty list.
QStringList decodeCloudContent(const QString &content) {
  QStringList parts = content.split(kLineMark);
  parts.removeFirst(); // what stands before the first carriage return
  return parts;
}

std::optional<tCloudFile> readCloudFileForUpload(const QString &path) {
  const QFileInfo info(path);
  // A file larger than kCloudFileMaxBytes is not read at all, and readFileBounded caps the read at
  // the same limit.
  const bool tooLarge = info.isFile() && info.size() > kCloudFileMaxBytes;
  const FileBytes file = tooLarge ? FileBytes{} : readFileBounded(path, kCloudFileMaxBytes);
  if (!file.ok()) {
    ShowErrorBox(LookupText(QStringLiteral("Can not open file for upload"), 507) + QStringLiteral(": ") + path);
    return std::nullopt;
  }
  const QByteArray &bytes = file.bytes;
  // Splitting on LF and then removing a trailing CR makes CRLF and LF files give the same lines:
  // "a\r\nb\r\n" gives "a" and "b".
  QStringList lines = fromCp1252(bytes).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast(); // the line end of the last line
  for (QString &line : lines)
    if (line.endsWith(kLineMark))
      line.chop(1);
  // An empty file ends up with no lines and is rejected as invalid.
  if (tooLarge || lines.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Upload file invalid!"), 508));
    return std::nullopt;
  }
  // The type is the suffix with its dot, e.g. ".geh", or empty without a suffix. The file name is
  // the absolute local path, and the note starts empty.
  return tCloudFile{encodeCloudContent(lines), info.absoluteFilePath(),
                    info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix(), QString()};
}

// Every line is written with an LF ending, so a file uploaded with CRLF comes back with LF. The
// error from commit is shown, and success shows nothing.
bool writeDownloadedCloudFile(const QString &path, const QString &content) {
  SafeFileWriter file(path);
  for (const QString &line : decodeCloudContent(content))
    file.write(toCp1252(line) + '\n');
  if (const QString error = file.commit(); !error.isEmpty()) {
    ShowErrorBox(error);
    return false;
  }
  return true;
}

// The upper-cased type must match exactly; anything else, including unknown types, goes to the
// project folder.
QString cloudFileDownloadFolder(const QString &type, const CloudFileFolders &folders) {
  const QString upper = type.toUpper();
  if (upper == QLatin1String(".GEH"))
    return folders.enclosure;
  if (upper == QLatin1String(".FWD"))
    return folders.crossover;
  return folders.project;
}

namespace CloudFiles {

// A switched-off cloud gets an information message. The result of usable() is passed on without a
// message of its own.
bool usable(const CloudContext &cloud) {
  if (!cloud.switchedOn()) {
    showInformation(LookupText(QStringLiteral("Cloud service disabled in setup."), 513));
    return false;
  }
  return cloud.usable();
}

// Rows come in ID order, and UserId is read as bytes and decoded as UTF-8. A failed open, prepare
// or exec all give the same error. No rows gives an empty list, not nullopt.
std::optional<QList<CloudFileEntry>> list(const CloudContext &cloud) {
  if (!usable(cloud))
    return std::nullopt;
  CloudConnection connection;
  QList<CloudFileEntry> entries;
  if (connection.open(cloud.account())) {
    QSqlQuery query(connection.db());
    const SqlCondition users = cloudUserIdCondition(*cloud.system);
    if (prepareWith(query,
                    QStringLiteral("SELECT ID, FILENAME, Stand, TYP, UserId FROM files") + users.text +
                        QStringLiteral(" ORDER BY ID"),
                    users.values) &&
        query.exec()) {
      while (query.next())
        entries << CloudFileEntry{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                                  query.value(3).toString(), QString::fromUtf8(query.value(4).toByteArray())};
      return entries;
    }
  }
  ShowErrorBox(LookupText(QStringLiteral("Can not read cloud files!"), 504));
  return std::nullopt;
}

bool upload(const CloudContext &cloud, const QString &path) {
  if (!usable(cloud))
    return false;
  CloudConnection connection;
  const QString uploadError = LookupText(QStringLiteral("Upload error"), 509);
  if (!connection.open(cloud.account())) {
    ShowErrorBox(uploadError);
    return false;
  }
  QSqlQuery query(connection.db());
  const SqlCondition users = cloudUserIdCondition(*cloud.system);
  // Only rows matching the user ids count. At or above kCloudFileLimit the upload stops before the
  // file is read.
  if (!prepareWith(query, QStringLiteral("SELECT COUNT(*) FROM files") + users.text, users.values) || !query.exec() ||
      !query.next()) {
    ShowErrorBox(uploadError);
    return false;
  }
  if (query.value(0).toInt() >= kCloudFileLimit) {
    ShowErrorBox(
        LookupText(QStringLiteral("Limit cloud files reached. Upload not possible. Delete files first."), 514));
    return false;
  }
  const std::optional<tCloudFile> file = readCloudFileForUpload(path);
  if (!file)
    return false;
  // DATEN holds the encoded lines, NOTE stays empty, Stand gets the upload time text and FILENAME
  // the absolute local path.
  if (!prepareWith(query,
                   QStringLiteral("INSERT INTO files (DATEN, TYP, NOTE, Stand, UserId, FILENAME) VALUES (?,?,?,?,?,?)"),
                   {file->stdata, file->Typ, file->note, uploadTimeText(), cloud.system->userId, file->dateiname}) ||
      !query.exec()) {
    ShowErrorBox(uploadError);
    return false;
  }
  return true;
}

std::optional<tCloudFile> download(const CloudContext &cloud, qint64 id) {
  if (!usable(cloud))
    return std::nullopt;
  CloudConnection connection;
  if (connection.open(cloud.account())) {
    QSqlQuery query(connection.db());
    // A missing ID and a failed connection give the same "not found" message.
    if (prepareWith(query, QStringLiteral("SELECT DATEN, FILENAME, TYP, NOTE FROM files WHERE ID = ?"), {id}) &&
        query.exec() && query.next())
      return tCloudFile{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()};
  }
  ShowErrorBox(LookupText(QStringLiteral("File not found for download!"), 505));
  return std::nullopt;
}

bool remove(const CloudContext &cloud, qint64 id) {
  if (!usable(cloud))
    return false;
  CloudConnection connection;
  if (connection.open(cloud.account())) {
    QSqlQuery query(connection.db());
    // Success means the statement ran, even when no row had that ID.
    if (prepareWith(query, QStringLiteral("DELETE FROM files WHERE ID = ?"), {id}) && query.exec())
      return true;
  }
  ShowErrorBox(LookupText(QStringLiteral("Can not delete file in cloud!"), 506));
  return false;
}

} // namespace CloudFiles

} // namespace voxtrel
