#pragma once
// The section "Projekt": project and measurement folders, ways, colour.
#include <QString>

#include <array>

namespace voxtrel {

inline constexpr int kRecentProjects = 5;

struct ProjectSettings {
  QString measurementFolder;                        // Messdaten
  int ways = 2;                                     // Wege
  QString folder;                                   // Pfad
  int color = 0xFF0000;                             // Farbe (blue-green-red byte order)
  std::array<QString, kRecentProjects> recentFiles; // Zuletzt1..5, the newest first
};

// Puts a project file at the top of the recent files (once), the oldest drops out.
void rememberRecentProject(ProjectSettings &settings, const QString &path);

} // namespace voxtrel
