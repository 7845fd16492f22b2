#include "project/ProjectSettings.h"

#include <QFileInfo>

#include <algorithm>

namespace voxtrel {

void rememberRecentProject(ProjectSettings &settings, const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  auto &files = settings.recentFiles;
  auto end = std::remove(files.begin(), files.end(), absolute);
  std::fill(end, files.end(), QString());
  std::rotate(files.begin(), files.end() - 1, files.end());
  files.front() = absolute;
}

} // namespace voxtrel
