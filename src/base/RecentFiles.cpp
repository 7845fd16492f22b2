/*
 * Keeps a fixed-size, newest-first list of absolute file paths and the folder of the newest one.
 */
#include "base/RecentFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace voxtrel {

void rememberRecentFile(RecentFileArray &files, const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Removing any earlier copy keeps each path listed once, and the freed tail slots are blanked.
  // Rotating right by one then drops the last slot and frees the front. For example, remembering b
  // in [a,b,c,"",""] gives [a,c,"","",""], then ["",a,c,"",""], then [b,a,c,"",""].
  auto end = std::remove(files.begin(), files.end(), absolute);
  std::fill(end, files.end(), QString());
  std::rotate(files.begin(), files.end() - 1, files.end());
  files.front() = absolute;
}

void RecentFiles::remember(const QString &path) {
  rememberRecentFile(files, path);
  folder = QFileInfo(files.front()).absolutePath();
}

QString RecentFiles::startFolder(const QString &fallback) const {
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

} // namespace voxtrel
