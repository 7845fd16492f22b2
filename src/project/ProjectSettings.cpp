/*
 * Keeps the settings' recent-project list through the shared recent-files helper.
 */
#include "project/ProjectSettings.h"

#include "base/RecentFiles.h"

namespace voxtrel {

void rememberRecentProject(ProjectSettings &settings, const QString &path) {
  rememberRecentFile(settings.recentFiles, path);
}

} // namespace voxtrel
