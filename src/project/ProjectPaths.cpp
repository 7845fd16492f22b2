/*
 * Converts a project's stored file references to paths and back. resolveProjectReference completes
 * a bare name with the project folder or the default folder, and falls back to the folder of the
 * project file. storedReference reduces a path to its bare name when it lies in one of those
 * folders, so the two functions reverse each other.
 */
#include "project/ProjectPaths.h"

#include "base/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace voxtrel {
namespace {

bool hasFolder(const QString &reference) {
  // Either separator counts, so a reference written with backslashes still counts as having a
  // folder.
  return reference.contains(QLatin1Char('/')) || reference.contains(QLatin1Char('\\'));
}

bool liesIn(const QFileInfo &file, const QString &folder) {
  // QDir equality compares the two paths. An empty folder never matches, so an unset folder does
  // not claim any file.
  return !folder.isEmpty() && QDir(file.absolutePath()) == QDir(folder);
}

} // namespace

QString bareFileName(const QString &reference) {
  // lastIndexOf gives -1 when a separator is absent, so a reference with neither separator is
  // returned whole. Mixed separators work too: "C:\a/b.fwd" gives "b.fwd".
  const qsizetype cut = std::max(reference.lastIndexOf(QLatin1Char('/')), reference.lastIndexOf(QLatin1Char('\\')));
  return reference.mid(cut + 1);
}

QString resolveProjectReference(const QString &reference, const QString &defaultFolder, const ProjectData &data) {
  // An empty or "?" reference is returned unchanged.
  if (!isSet(reference))
    return reference;
  const QString primary = hasFolder(reference)
                              ? reference
                              : withTrailingSeparator(data.folder.isEmpty() ? defaultFolder : data.folder) + reference;
  // Without a project file there is no second folder to try.
  if (QFileInfo::exists(primary) || data.ProjektDatei.isEmpty())
    return primary;
  const QString beside = QFileInfo(data.ProjektDatei).absoluteDir().filePath(bareFileName(reference));
  return QFileInfo::exists(beside) ? beside : primary;
}

QString storedReference(const QString &path, const QString &defaultFolder, const QString &projectFolder) {
  const QFileInfo file(path);
  if (liesIn(file, defaultFolder) || liesIn(file, projectFolder))
    return file.fileName();
  return path;
}

} // namespace voxtrel
