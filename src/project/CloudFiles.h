#pragma once
// Small project, enclosure and crossover files shared with the team through
// the cloud server's table `files`. A file travels as text: each of its lines
// preceded by a carriage return.
#include "cloud/CloudContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace voxtrel {

inline constexpr qint64 kCloudFileMaxBytes = 5000;
inline constexpr int kCloudFileLimit = 50;

// One file as it is uploaded or downloaded.
struct tCloudFile {
  QString stdata;    // content
  QString dateiname; // file name as uploaded (full path)
  QString Typ;       // extension with the dot, e.g. ".geh"
  QString note;
};

// One row of the list.
struct CloudFileEntry {
  qint64 id = 0;
  QString fileName; // full name as uploaded
  QString uploaded; // date and time text
  QString type;
  QString userId;
};

enum class CloudFileGroup { Unknown = 0, Project = 1, Enclosure = 2, Crossover = 3 };

// By the type in capitals (umlauts folded): "PR" project, "GEH" enclosure,
// "FWD" crossover, else unknown.
CloudFileGroup cloudFileGroup(const QString &type);

// The name the list shows: the uploaded name without its folder, whether a
// team member uploaded it with "/" or "\\" separators.
QString cloudFileShortName(const QString &fileName);

QString encodeCloudContent(const QStringList &lines);
QStringList decodeCloudContent(const QString &content);

// Reads a file for upload (text in the ANSI code page). Shows "Can not open
// file for upload" (507) or "Upload file invalid!" (508: 5001 bytes or more, or
// no content) and returns nullopt.
std::optional<tCloudFile> readCloudFileForUpload(const QString &path);

// Writes downloaded content as the lines of the target file (whole or not at all).
bool writeDownloadedCloudFile(const QString &path, const QString &content);

struct CloudFileFolders {
  QString project;
  QString enclosure;
  QString crossover;
};

// The folder a download of this type is proposed in: the enclosure folder
// for ".GEH", the crossover folder for ".FWD", else the project folder.
QString cloudFileDownloadFolder(const QString &type, const CloudFileFolders &folders);

// The server side of the page "Cloud Files". Every call first checks that
// cloud synchronisation is switched on ("Cloud service disabled in setup."
// (513) otherwise) and that the cloud is reachable (else it does nothing),
// and opens its own connection with the login of the context.
namespace CloudFiles {

// Whether the actions can run: "Cloud service disabled in setup." when
// synchronisation is off; false without a message when the cloud cannot be
// reached.
bool usable(const CloudContext &cloud);

// The files of the user ids; nullopt after "Can not read cloud files!" (504).
std::optional<QList<CloudFileEntry>> list(const CloudContext &cloud);
// Uploads a file under the own user id; false after its message.
bool upload(const CloudContext &cloud, const QString &path);
// The stored file; nullopt after "File not found for download!" (505).
std::optional<tCloudFile> download(const CloudContext &cloud, qint64 id);
// Deletes by record number; false after "Can not delete file in cloud!" (506).
bool remove(const CloudContext &cloud, qint64 id);

} // namespace CloudFiles

} // namespace voxtrel
